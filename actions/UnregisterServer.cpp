// Removing a COM server's registration with the system's own regsvr32.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/ComponentActions.h"
#include "actions/ComponentFile.h"
#include "actions/ErrorText.h"
#include "script/CommandOutcome.h"
#include "script/PathRules.h"

namespace ovrin {

namespace {

const UINT kSystemFolderBufferSize = 780;

// Two minutes is far beyond what unregistering a server takes; a regsvr32
// that has not ended by then hangs, and must not take the run with it.
DWORD g_toolWait = 2 * 60 * 1000;

// Empty when the system folder cannot be read: a tool path made from an
// empty folder would name \regsvr32.exe on the current drive's root.
std::string RegistrationToolPath() {
    char folder[kSystemFolderBufferSize] = {};
    const UINT length = GetSystemDirectoryA(folder, kSystemFolderBufferSize);
    if (length == 0 || length >= kSystemFolderBufferSize) return std::string();
    return std::string(folder, length) + "\\regsvr32.exe";
}

// The tool's exit code as the run's report gives it.
std::string RunAndWait(const std::string& program, const std::string& commandLine) {
    // CreateProcessA may write into the command line it is given.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return "regsvr32 could not be started, " + ErrorText(GetLastError());
    }
    // Past the wait the tool is left to itself: ending it could leave the
    // server half unregistered.
    const bool ended = WaitForSingleObject(process.hProcess, g_toolWait) == WAIT_OBJECT_0;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended ? "regsvr32 exit code " + std::to_string(code) : std::string("regsvr32 still running");
}

}  // namespace

void SetRegistrationToolWait(unsigned long milliseconds) { g_toolWait = milliseconds; }

void UnregisterServer(const std::string& file) {
    // The path rules refuse a double quote too, which would close the
    // quoted argument early and hand the tool arguments of its own.
    if (!IsComponentFileTold(file)) return;
    const std::string tool = RegistrationToolPath();
    if (tool.empty()) return;
    ReportOutcome(Outcome::ServerUnregistered, file,
                  RunAndWait(tool, tool + " /u /s \"" + WithBackslashes(file) + "\""));
}

}  // namespace ovrin
