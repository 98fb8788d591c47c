#include "app/LatestProgress.h"

#include "app/CleaningMessages.h"

LatestProgress::LatestProgress() { ::InitializeCriticalSection(&lock_); }

LatestProgress::~LatestProgress() { ::DeleteCriticalSection(&lock_); }

void LatestProgress::Report(HWND window, LONG position, LONG upperBound) {
    ::EnterCriticalSection(&lock_);
    position_ = position;
    upperBound_ = upperBound;
    const bool post = !waiting_;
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
    ::LeaveCriticalSection(&lock_);
}
