// Removing a COM server's registration with the system's own regsvr32.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/ComponentActions.h"

namespace ovrin {

namespace {

const UINT kSystemFolderBufferSize = 780;

std::string RegistrationToolPath() {
    char folder[kSystemFolderBufferSize] = {};
    GetSystemDirectoryA(folder, kSystemFolderBufferSize);
    return std::string(folder) + "\\regsvr32.exe";
}

void RunAndWait(const std::string& program, const std::string& commandLine) {
    // CreateProcessA may write into the command line it is given.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace

void UnregisterServer(const std::string& file) {
    // No Windows file name holds a double quote; a text with one would close
    // the quoted argument early and hand the tool arguments of its own.
    if (file.find('"') != std::string::npos) return;
    const std::string tool = RegistrationToolPath();
    RunAndWait(tool, tool + " /u /s \"" + file + "\"");
}

}  // namespace ovrin
