// Where the component tests find their fixture libraries and programs, and
// how they run one to its end.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin::test {

// bin\<name>: the fixtures are built next to wine_tests.exe.
inline std::string FixturePath(const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    folder.erase(folder.find_last_of('\\'));
    return folder + "\\" + name;
}

// Runs a command line to its end; its exit code, or -1 when it did not start.
inline int RunToEnd(const std::string& commandLine) {
    std::string line = commandLine;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

}  // namespace ovrin::test
