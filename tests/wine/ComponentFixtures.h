// Where the component tests find their fixture libraries and programs, and
// how they run one to its end.
#pragma once

#include <windows.h>

#include <string>

#include "tests/wine/WineTestSupport.h"

namespace ovrin::test {

// bin\<name>: the fixtures are built next to wine_tests.exe.
inline std::string FixturePath(const std::string& name) { return BinFolder() + "\\" + name; }

// Runs a command line to its end; its exit code, or -1 when it did not start.
inline int RunToEnd(const std::string& commandLine) {
    HANDLE process = StartProcess(commandLine);
    if (process == nullptr) return -1;
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return static_cast<int>(code);
}

}  // namespace ovrin::test
