/*
 * Launches wineboot as a child process and blocks until it exits or the wait runs out, closing
 * both handles either way before it reports the outcome.
 */
#include "tests/ui/WineRestart.h"

#include <windows.h>

namespace uitest {

bool RestartWine() {
    char command[] = "C:\\windows\\system32\\wineboot.exe -r";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return false;
    }
    const bool ended = WaitForSingleObject(info.hProcess, 120000) == WAIT_OBJECT_0;
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return ended;
}

}  // namespace uitest
