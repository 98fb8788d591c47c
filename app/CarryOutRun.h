// The cleaning run once it is agreed to, the same with or without windows:
// the tray application, the chosen sections in order, and the run's end.
#pragma once

#include <windows.h>

#include <vector>

#include "script/CleanupScript.h"

namespace ovrin {

class ProgressBarDlg;
class RunAccount;

// Where a run's progress goes: the progress window, through its coalescing
// of reports, or nowhere (a quiet run shows none).
struct ProgressTarget {
    ProgressBarDlg* dialog = nullptr;
    HWND window = nullptr;

    void Show(int position, int upperBound) const;
};

// Closes the tray application, runs every section from 1 ("Clean All") or
// the `ticked` ones, showing progress in `progress`, and ends the run
// (EndOfRun.h), its last message shown unless the run is `quiet`; returns
// its exit code. `account` hears which sections are still to do, for the
// end of the session.
int CarryOutRun(CleanupScript& script, bool cleanAll, const std::vector<int>& ticked,
                const ProgressTarget& progress, RunAccount& account, bool quiet);

}  // namespace ovrin
