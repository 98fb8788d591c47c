#include "app/QuietSessionWindow.h"

#include <memory>

#include "app/SessionEnd.h"
#include "res/ResourceIds.h"

namespace ovrin {

const char kQuietSessionWindowClass[] = "OvrinCleanToolQuietRun";

namespace {

bool RegisterOnce(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSA windowClass = {};
    if (GetClassInfoA(instance, kQuietSessionWindowClass, &windowClass)) return true;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kQuietSessionWindowClass;
    return RegisterClassA(&windowClass) != 0;
}

}  // namespace

// Without the window the run still goes; only a log-off is not refused.
QuietSessionWindow::QuietSessionWindow(const RunAccount& account) : account_(account) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterOnce(instance, &QuietSessionWindow::WindowProc)) return;
    // A top-level popup that is never made visible: no taskbar button, no
    // activation, but the system's end-of-session messages reach it.
    hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, kQuietSessionWindowClass, "Ovrin Cleanup Tool", WS_POPUP, 0, 0, 0, 0,
                            nullptr, nullptr, instance, this);
}

QuietSessionWindow::~QuietSessionWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void QuietSessionWindow::WaitFor(HANDLE handle) {
    // Where the system shows why a program holds the session up, the
    // quiet run gives the same reason as the window runs.
    const std::unique_ptr<SessionEndBlock> block =
        hwnd_ != nullptr ? std::make_unique<SessionEndBlock>(hwnd_, IDS_SESSION_END_BLOCKED) : nullptr;
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1) return;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

LRESULT CALLBACK QuietSessionWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<QuietSessionWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_QUERYENDSESSION:
        return FALSE;
    case WM_ENDSESSION:
        // The session ends now, the refusal notwithstanding: the system ends
        // the process once this returns.
        if (wParam != FALSE && self != nullptr) ReportSessionEndDuringRun(self->account_.Unfinished());
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

}  // namespace ovrin
