// OvrinCleanTool.exe started by a test in a working folder of its choice.
#pragma once

#include <windows.h>

#include <string>

namespace robot {

// The tool next to the running test program.
std::string ToolPath();

class ToolProcess {
public:
    // Starts the tool with `workingFolder` as its working directory and
    // `arguments` after its quoted path on the command line.
    explicit ToolProcess(const std::string& workingFolder, const std::string& arguments = std::string());
    // The same for a folder and arguments the ANSI code page may not spell.
    explicit ToolProcess(const std::wstring& workingFolder, const std::wstring& arguments = std::wstring());
    ~ToolProcess();  // ends a tool that is still running
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }

    // The exit code once the process has ended; STILL_ACTIVE if it has not
    // ended within the robot's limit.
    DWORD WaitForExit();

private:
    PROCESS_INFORMATION info_ = {};
};

}  // namespace robot
