// The cleaning run: the worker thread that one press of "Clean" starts, and
// how a run ends.
#pragma once

#include <windows.h>

#include <vector>

namespace ovrin {

class CleanToolDlg;
class CleanupScript;
class ProgressBarDlg;
class RunAccount;

// How a run ended: what its last message is and whether the tool ends.
enum class RunEnding {
    Declined,    // "No" to message 105 or to the confirmation: nothing ran
    Completed,   // every chosen section ran
    NotStarted,  // the worker could not be started: nothing ran
    WorkerLost,  // the worker ended without its closing message
};

// The last message of a run that ended so; none after a "No". Shown by the
// thread on which the run ended: the worker's, or the user-interface
// thread's when the worker never started or was lost.
void ShowRunEnding(RunEnding ending);

// Whether the tool ends after a run that ended so. A run cut short has
// spent some shared sections' counts, so the script is not run again.
bool EndsTheTool(RunEnding ending);

// Starts the worker at `entry` with `parameter`; the thread's handle, or
// null when it cannot be started.
using WorkerStarter = HANDLE (*)(LPTHREAD_START_ROUTINE entry, LPVOID parameter);

// Replaces the start of the worker (tests make it fail, or start a thread
// that dies); null restores CreateThread.
void SetWorkerStarter(WorkerStarter starter);

// The thread entry; the parameter is the main dialog. Exit code 0.
DWORD WINAPI CleaningThread(LPVOID dialog);

// The worker's body once the progress window exists: warning,
// confirmation, tray application, and the chosen sections with progress
// posted to `progress`.
RunEnding RunCleaning(CleanToolDlg& dialog, HWND progress);

// Where a run's progress goes: the progress window, through its coalescing
// of reports, or nowhere (a quiet run shows none).
struct ProgressTarget {
    ProgressBarDlg* dialog = nullptr;
    HWND window = nullptr;

    void Show(int position, int upperBound) const;
};

// The run once it is agreed to, with or without a window: closes the tray
// application, runs every section from 1 ("Clean All") or the `ticked`
// ones, showing progress in `progress`, and ends the run (EndOfRun.h);
// returns its exit code. `account` hears which sections are still to do,
// for the end of the session.
int CarryOutRun(CleanupScript& script, bool cleanAll, const std::vector<int>& ticked,
                const ProgressTarget& progress, RunAccount& account);

// Starts a worker as the program does (SetWorkerStarter's choice).
HANDLE StartWorker(LPTHREAD_START_ROUTINE entry, LPVOID parameter);

}  // namespace ovrin
