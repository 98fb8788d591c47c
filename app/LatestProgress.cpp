#include "app/LatestProgress.h"

#include "app/CleaningMessages.h"

namespace ovrin {

LatestProgress::LatestProgress() { ::InitializeCriticalSection(&lock_); }

LatestProgress::~LatestProgress() { ::DeleteCriticalSection(&lock_); }

namespace {

LONG StepOf(LONG position, LONG upperBound) {
    if (upperBound <= 0) return -1;
    // Widened before multiplying, since 3000000 times 1000 overflows a 32-bit LONG. Of a bound of
    // 3000, positions 0 to 2 give step 0 and position 3 gives step 1.
    return static_cast<LONG>(static_cast<long long>(position) * LatestProgress::kSteps / upperBound);
}

}  // namespace

void LatestProgress::Report(HWND window, LONG position, LONG upperBound) {
    const LONG step = StepOf(position, upperBound);
    ::EnterCriticalSection(&lock_);
    if (step == lastStep_ && upperBound == upperBound_ && position != upperBound) {
        ::LeaveCriticalSection(&lock_);
        return;
    }
    lastStep_ = step;
    position_ = position;
    upperBound_ = upperBound;
    const bool post = !waiting_;
    // Set under the lock and before the post: set afterwards, it could follow the window's Take
    // and stay true with no message in the queue, and no later report would post.
    waiting_ = true;
    ::LeaveCriticalSection(&lock_);
    if (!post) return;
    if (!::PostMessageA(window, WM_CLEANUP_PROGRESS, static_cast<WPARAM>(position),
                        static_cast<LPARAM>(upperBound))) {
        Reset();  // nothing waits: the next report tries again
    }
}

void LatestProgress::Take(LONG& position, LONG& upperBound) {
    ::EnterCriticalSection(&lock_);
    if (waiting_) {
        position = position_;
        upperBound = upperBound_;
        waiting_ = false;
    }
    ::LeaveCriticalSection(&lock_);
}

void LatestProgress::Reset() {
    ::EnterCriticalSection(&lock_);
    waiting_ = false;
    lastStep_ = -1;
    ::LeaveCriticalSection(&lock_);
}

}  // namespace ovrin
