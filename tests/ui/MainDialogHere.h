// The tool's main dialog run in this process, on a thread of its own that
// stands for the tool's user-interface thread, with the script of a working
// folder. The robot then drives it as it drives the tool, and the test can
// reach inside: replace the start of the cleaning worker, read the menus.
#pragma once

#include <windows.h>

#include <string>

namespace uitest {

class MainDialogHere {
public:
    // Makes `workFolder` the working directory until the dialog has ended.
    explicit MainDialogHere(const std::string& workFolder);
    ~MainDialogHere();  // waits for the dialog's end
    MainDialogHere(const MainDialogHere&) = delete;
    MainDialogHere& operator=(const MainDialogHere&) = delete;

    // Whether the dialog (and with it the tool's run) has ended, waited for
    // up to the robot's limit.
    bool WaitForEnd();

private:
    static DWORD WINAPI Run(LPVOID);

    std::string previousFolder_;
    HANDLE thread_ = nullptr;
};

}  // namespace uitest
