// The newest state of a run's progress, handed from the worker to the
// progress window. However many states the worker reports, at most one
// message waits in the window's queue, and the window shows the newest
// state when it takes that message: a run of any length leaves the window
// no backlog to work through after its last section (under Wine each
// update of the bar takes the window some milliseconds). A report that
// moves the bar by less than a thousandth of its length, which no bar of
// this window is wide enough to show, is not posted, unless it fills the
// bar: the window repaints at most about a thousand times a run, and its
// repaints no longer hold up the worker's own calls to the system.
#pragma once

#include <windows.h>

namespace ovrin {

class LatestProgress {
public:
    LatestProgress();
    ~LatestProgress();
    LatestProgress(const LatestProgress&) = delete;
    LatestProgress& operator=(const LatestProgress&) = delete;

    // The worker's side: keeps `position` of `upperBound` as the newest
    // state and posts WM_CLEANUP_PROGRESS with it to `window`, unless a
    // message posted earlier has not been taken yet.
    void Report(HWND window, LONG position, LONG upperBound);

    // How many steps a bar is cut into for the test above.
    static const LONG kSteps = 1000;

    // The window's side, on taking WM_CLEANUP_PROGRESS: the newest state
    // reported replaces the message's own, and the next report posts
    // again. A message nobody reported through here keeps its values.
    void Take(LONG& position, LONG& upperBound);

    // Forgets a message that a window no longer there will never take.
    void Reset();

private:
    CRITICAL_SECTION lock_;
    LONG position_ = 0;
    LONG upperBound_ = 0;
    bool waiting_ = false;
    LONG lastStep_ = -1;  // of the newest state kept
};

}  // namespace ovrin
