#include "tests/ui/robot/ToolProcess.h"

namespace robot {

namespace {

constexpr DWORD kExitWaitMs = 30000;

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=', 1)); }

// The test's environment with the extra entries replacing those of the same
// name.
std::string EnvironmentBlock(const std::vector<std::string>& extra) {
    std::string block;
    for (const std::string& entry : extra) block += entry + '\0';
    char* current = GetEnvironmentStringsA();
    for (const char* entry = current; *entry != '\0'; entry += lstrlenA(entry) + 1) {
        bool replaced = false;
        for (const std::string& own : extra) replaced = replaced || NameOf(own) == NameOf(entry);
        if (!replaced) block += std::string(entry) + '\0';
    }
    FreeEnvironmentStringsA(current);
    return block + '\0';
}

}  // namespace

std::string ToolPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of('\\') + 1);
    return folder + "OvrinCleanTool.exe";
}

ToolProcess::ToolProcess(const std::string& workingFolder,
                         const std::vector<std::string>& extraEnvironment) {
    std::string commandLine = "\"" + ToolPath() + "\"";
    std::string environment = EnvironmentBlock(extraEnvironment);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0,
                        extraEnvironment.empty() ? nullptr : &environment[0],
                        workingFolder.c_str(), &startup, &info_)) {
        info_ = PROCESS_INFORMATION{};
    }
}

ToolProcess::~ToolProcess() {
    if (info_.hProcess == nullptr) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, kExitWaitMs);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

DWORD ToolProcess::WaitForExit() {
    if (info_.hProcess == nullptr) return STILL_ACTIVE;
    WaitForSingleObject(info_.hProcess, kExitWaitMs);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

}  // namespace robot
