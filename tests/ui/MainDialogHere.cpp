#include "tests/ui/MainDialogHere.h"

#include "app/CleanToolDlg.h"
#include "app/RetryBox.h"
#include "framework/MainWindow.h"

namespace uitest {

namespace {
constexpr DWORD kEndWaitMs = 30000;
}

MainDialogHere::MainDialogHere(const std::string& workFolder) {
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    previousFolder_ = previous;
    SetCurrentDirectoryA(workFolder.c_str());
    DWORD id = 0;
    thread_ = CreateThread(nullptr, 0, &MainDialogHere::Run, nullptr, 0, &id);
}

MainDialogHere::~MainDialogHere() {
    if (thread_ != nullptr) {
        WaitForEnd();
        CloseHandle(thread_);
    }
    // A folder outside the prefix's drives cannot be entered again by name;
    // anywhere but the test's tree will do, so that the tree can be removed.
    if (!SetCurrentDirectoryA(previousFolder_.c_str())) {
        char windows[MAX_PATH] = {};
        GetWindowsDirectoryA(windows, MAX_PATH);
        SetCurrentDirectoryA(windows);
    }
}

bool MainDialogHere::WaitForEnd() {
    return thread_ != nullptr && WaitForSingleObject(thread_, kEndWaitMs) == WAIT_OBJECT_0;
}

// As the program's own start: the dialog is the main window while it runs.
DWORD WINAPI MainDialogHere::Run(LPVOID) {
    ovrin::RetryBox retryBox;
    ovrin::SetRetryPrompt(&retryBox);
    ovrin::CleanToolDlg dialog;
    ovrin::SetMainWindow(&dialog);
    dialog.DoModal();
    ovrin::SetMainWindow(nullptr);
    ovrin::SetRetryPrompt(nullptr);
    return 0;
}

}  // namespace uitest
