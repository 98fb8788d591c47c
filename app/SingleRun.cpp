#include "app/SingleRun.h"

namespace ovrin {

namespace {

// Terminal services (NT 4 Terminal Server Edition, Windows 2000 and later)
// give each session its own namespace; "Global\" reaches across them. The
// 95 family and NT 4 without terminal services have one namespace and
// refuse a backslash in the name, so the plain name serves there.
const char* const kMutexNames[] = {"Global\\OvrinCleanTool.Run", "OvrinCleanTool.Run"};

}  // namespace

SingleRun::~SingleRun() {
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

// A mutex another account made is there even when this account may not
// open it: access denied means another run as much as "already exists".
// An event, a semaphore or a section under the name (ERROR_INVALID_HANDLE)
// hides whether a run goes on, and so does a name no mutex can be made
// under: running then could make two runs at once, so no run starts. Only
// a name the system cannot hold at all (the backslash on the 95 family)
// passes on to the next one.
SingleRun::Result SingleRun::Take() {
    for (const char* name : kMutexNames) {
        HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
        error_ = GetLastError();
        if (mutex != nullptr && error_ == ERROR_ALREADY_EXISTS) {
            CloseHandle(mutex);
            return Result::HeldByAnotherRun;
        }
        if (mutex != nullptr) {
            mutex_ = mutex;
            return Result::Taken;
        }
        if (error_ == ERROR_ACCESS_DENIED) return Result::HeldByAnotherRun;
        if (error_ == ERROR_INVALID_HANDLE) return Result::NameHeld;
    }
    return Result::NotMade;
}

std::string SingleRun::Describe(Result result) const {
    const std::string names = std::string("\"") + kMutexNames[0] + "\" or \"" + kMutexNames[1] + "\"";
    switch (result) {
    case Result::Taken: return "This run holds " + names + ".";
    case Result::HeldByAnotherRun:
        return "Another run of the tool holds " + names + ": nothing was changed.";
    case Result::NameHeld:
        return "Another program holds the run's name " + names +
               " with an object that is no mutex (error " + std::to_string(error_) +
               "), so no other run can be told apart: nothing was changed.";
    case Result::NotMade:
        return "The run's mutex " + names + " cannot be made or opened (error " + std::to_string(error_) +
               "), so no other run can be told apart: nothing was changed.";
    }
    return std::string();
}

}  // namespace ovrin
