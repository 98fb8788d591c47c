#include "app/RunAccount.h"

namespace ovrin {

namespace {

// Holds the lock for a scope, so that it is released even when copying a list throws.
class Locked {
public:
    explicit Locked(CRITICAL_SECTION& lock) : lock_(lock) { ::EnterCriticalSection(&lock_); }
    ~Locked() { ::LeaveCriticalSection(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CRITICAL_SECTION& lock_;
};

}  // namespace

RunAccount::RunAccount() { ::InitializeCriticalSection(&lock_); }
RunAccount::~RunAccount() { ::DeleteCriticalSection(&lock_); }

void RunAccount::Begin(std::vector<std::string> sections) {
    Locked locked(lock_);
    started_ = true;
    sections_ = std::move(sections);
    done_ = 0;
}

void RunAccount::SectionDone() {
    Locked locked(lock_);
    // The count stops at the list's length, so the range taken in Unfinished cannot begin past the
    // end.
    if (done_ < sections_.size()) ++done_;
}

void RunAccount::Clear() {
    Locked locked(lock_);
    started_ = false;
    sections_.clear();
    done_ = 0;
}

UnfinishedRun RunAccount::Unfinished() const {
    Locked locked(lock_);
    UnfinishedRun run;
    run.started = started_;
    // With three sections and a count of 1, the second and third are copied.
    run.notDone.assign(sections_.begin() + static_cast<std::ptrdiff_t>(done_), sections_.end());
    return run;
}

}  // namespace ovrin
