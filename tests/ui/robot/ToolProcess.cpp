/*
 * Starts the tool that lies beside the running test program and owns its process and thread
 * handles until destruction. Both constructors zero info_ when the start fails, and the other
 * methods read a null hProcess as that failure.
 */
#include "tests/ui/robot/ToolProcess.h"

namespace robot {

namespace {

constexpr DWORD kExitWaitMs = 30000;

}  // namespace

std::string ToolPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of('\\') + 1);
    return folder + "OvrinCleanTool.exe";
}

ToolProcess::ToolProcess(const std::string& workingFolder, const std::string& arguments) {
    std::string commandLine = "\"" + ToolPath() + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0,
                        nullptr, workingFolder.c_str(), &startup, &info_)) {
        info_ = PROCESS_INFORMATION{};
    }
}

ToolProcess::ToolProcess(const std::wstring& workingFolder, const std::wstring& arguments) {
    const std::string tool = ToolPath();
    std::wstring commandLine(tool.begin(), tool.end());  // the tests' folder is ASCII
    commandLine = L"\"" + commandLine + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.c_str(), &startup, &info_)) {
        info_ = PROCESS_INFORMATION{};
    }
}

ToolProcess::~ToolProcess() {
    if (info_.hProcess == nullptr) return;
    // A wait of zero just asks whether the process still runs. The second wait lets the
    // termination finish, since TerminateProcess returns before the process is gone.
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
