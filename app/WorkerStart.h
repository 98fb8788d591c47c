// How the program starts a run's worker thread, with windows or quietly;
// tests put their own start in its place.
#pragma once

#include <windows.h>

namespace ovrin {

// Starts the worker at `entry` with `parameter`; the thread's handle, or
// null when it cannot be started.
using WorkerStarter = HANDLE (*)(LPTHREAD_START_ROUTINE entry, LPVOID parameter);

// Replaces the start of the worker (tests make it fail, or start a thread
// that dies); null restores CreateThread.
void SetWorkerStarter(WorkerStarter starter);

// Starts a worker as the program does (SetWorkerStarter's choice).
HANDLE StartWorker(LPTHREAD_START_ROUTINE entry, LPVOID parameter);

}  // namespace ovrin
