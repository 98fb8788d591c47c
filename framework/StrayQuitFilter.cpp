#include "framework/StrayQuitFilter.h"

namespace ovrin {

StrayQuitFilter::StrayQuitFilter()
    : hook_(::SetWindowsHookExA(WH_GETMESSAGE, &StrayQuitFilter::GetMessageProc, nullptr,
                                ::GetCurrentThreadId())) {}

StrayQuitFilter::~StrayQuitFilter() {
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
}

// A peek that leaves the message in the queue is shown WM_NULL too, so no
// loop that looks before it takes sees the quit.
LRESULT CALLBACK StrayQuitFilter::GetMessageProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && lParam != 0) {
        MSG& message = *reinterpret_cast<MSG*>(lParam);
        if (message.message == WM_QUIT) message.message = WM_NULL;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace ovrin
