// Keeps a WM_QUIT away from the modal loops of the calling thread while it
// lives. The system's dialog and message-box loops end at a WM_QUIT and
// post it on, so one that another program posts to the thread (or to one
// of its windows) would close every modal window up to the last one; the
// tool has no loop of its own that could want it.
#pragma once

#include <windows.h>

namespace ovrin {

class StrayQuitFilter {
public:
    StrayQuitFilter();
    ~StrayQuitFilter();
    StrayQuitFilter(const StrayQuitFilter&) = delete;
    StrayQuitFilter& operator=(const StrayQuitFilter&) = delete;

private:
    // A WM_GETMESSAGE hook may change the message it is shown: GetMessage
    // answers for what the hook leaves, so a WM_QUIT made WM_NULL is taken
    // from the queue and ends no loop.
    static LRESULT CALLBACK GetMessageProc(int code, WPARAM wParam, LPARAM lParam);

    HHOOK hook_;
};

}  // namespace ovrin
