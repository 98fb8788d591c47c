/*
 * A CBT hook on the calling thread, in place while the hold lives, swaps the procedure of
 * dialog-class windows as they are created. The former procedure is kept in a window property, so
 * BoxProc needs no object. The atomic flag is read when a hold is made and again at each session
 * query, so clearing it also releases boxes already open.
 */
#include "framework/MessageBoxSessionHold.h"

#include <atomic>
#include <cstring>

namespace ovrin {

namespace {

std::atomic<bool> g_refuse{false};

// The box's own window procedure, kept with the box.
const char kOwnProc[] = "OvrinMessageBoxProc";

bool IsDialogClass(HWND hwnd) {
    char name[16] = {};
    // A longer class name is cut to 15 characters and so cannot match.
    return ::GetClassNameA(hwnd, name, sizeof name) > 0 && std::strcmp(name, "#32770") == 0;
}

}  // namespace

void SetMessageBoxesRefuseSessionEnd(bool refuse) { g_refuse.store(refuse); }

MessageBoxSessionHold::MessageBoxSessionHold() {
    if (g_refuse.load()) {
        hook_ = ::SetWindowsHookExA(WH_CBT, &MessageBoxSessionHold::CreationProc, nullptr,
                                    ::GetCurrentThreadId());
    }
}

MessageBoxSessionHold::~MessageBoxSessionHold() {
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
}

LRESULT CALLBACK MessageBoxSessionHold::CreationProc(int code, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    // A window that has the property is already subclassed; doing it again would store BoxProc as
    // its own predecessor and recurse.
    if (code == HCBT_CREATEWND && IsDialogClass(hwnd) && ::GetPropA(hwnd, kOwnProc) == nullptr) {
        const LONG_PTR own = ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC,
                                                 reinterpret_cast<LONG_PTR>(&MessageBoxSessionHold::BoxProc));
        ::SetPropA(hwnd, kOwnProc, reinterpret_cast<HANDLE>(own));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MessageBoxSessionHold::BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto own = reinterpret_cast<WNDPROC>(::GetPropA(hwnd, kOwnProc));
    if (message == WM_QUERYENDSESSION && g_refuse.load()) return FALSE;
    // The last message: restore the procedure and drop the property, then still pass the message
    // on through the saved pointer.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        ::RemovePropA(hwnd, kOwnProc);
    }
    return ::CallWindowProcA(own, hwnd, message, wParam, lParam);
}

}  // namespace ovrin
