// The private messages of a cleaning run. The worker thread only ever posts
// them, so it never waits for the user-interface thread.
#pragma once

#include <windows.h>

namespace ovrin {

// To the progress window: wParam the bar's new position, lParam the upper
// bound of its range (the lower is 0). A position above the bound also
// closes the window; (2, 1) is the close message.
const UINT WM_CLEANUP_PROGRESS = WM_APP + 1;

// To the main dialog: the run is over, end with result 0. A dialog must be
// ended on its own thread, so the worker asks instead of calling EndDialog.
const UINT WM_CLEANUP_FINISHED = WM_APP + 2;

}  // namespace ovrin
