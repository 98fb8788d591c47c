#include "app/WorkerStart.h"

namespace ovrin {

namespace {

HANDLE StartWithCreateThread(LPTHREAD_START_ROUTINE entry, LPVOID parameter) {
    // Windows 95 fails CreateThread when it is given no place for the id.
    DWORD threadId = 0;
    return ::CreateThread(nullptr, 0, entry, parameter, 0, &threadId);
}

WorkerStarter g_startWorker = StartWithCreateThread;

}  // namespace

HANDLE StartWorker(LPTHREAD_START_ROUTINE entry, LPVOID parameter) { return g_startWorker(entry, parameter); }

void SetWorkerStarter(WorkerStarter starter) {
    g_startWorker = starter != nullptr ? starter : StartWithCreateThread;
}

}  // namespace ovrin
