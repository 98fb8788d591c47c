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
bool SingleRun::Take() {
    for (const char* name : kMutexNames) {
        HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
        const DWORD error = GetLastError();
        if (mutex != nullptr && error == ERROR_ALREADY_EXISTS) {
            CloseHandle(mutex);
            return false;
        }
        if (mutex != nullptr) {
            mutex_ = mutex;
            return true;
        }
        if (error == ERROR_ACCESS_DENIED) return false;
    }
    // No mutex can be made at all: nothing then tells runs apart, and a
    // tool that could never start would be worse than one unguarded run.
    return true;
}

}  // namespace ovrin
