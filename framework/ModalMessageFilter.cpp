/*
 * Running filters form a stack linked through outer_, with g_innermost on top. The first one
 * installs the thread's hook and the last one removes it, so filters must end in the reverse order
 * of their creation.
 */
#include "framework/ModalMessageFilter.h"

#include "framework/Dialog.h"

namespace ovrin {

namespace {
ModalMessageFilter* g_innermost = nullptr;
HHOOK g_hook = nullptr;
}  // namespace

ModalMessageFilter::ModalMessageFilter(Dialog& dialog) : dialog_(dialog), outer_(g_innermost) {
    if (g_hook == nullptr) {
        g_hook = ::SetWindowsHookExA(WH_MSGFILTER, &ModalMessageFilter::FilterProc, nullptr,
                                     ::GetCurrentThreadId());
    }
    g_innermost = this;
}

ModalMessageFilter::~ModalMessageFilter() {
    g_innermost = outer_;
    if (g_innermost == nullptr && g_hook != nullptr) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
}

LRESULT CALLBACK ModalMessageFilter::FilterProc(int code, WPARAM wParam, LPARAM lParam) {
    ModalMessageFilter* filter = g_innermost;
    if (code == MSGF_DIALOGBOX && filter != nullptr && lParam != 0) {
        MSG& message = *reinterpret_cast<MSG*>(lParam);
        HWND dialog = filter->dialog_.GetSafeHwnd();
        // Message boxes run a dialog loop too; their windows are not children of the dialog, so
        // their messages pass by.
        bool ours = dialog != nullptr &&
                    (message.hwnd == dialog || ::IsChild(dialog, message.hwnd));
        // A nonzero answer marks the message as used up, so the dialog loop does not process it
        // further.
        if (ours && filter->dialog_.PreTranslateMessage(message)) return 1;
    }
    return ::CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace ovrin
