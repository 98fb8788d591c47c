// The cleaning run with windows: the worker thread that one press of
// "Clean" starts, its questions, and the progress window it drives.
#pragma once

#include <windows.h>

#include "app/RunEnding.h"

namespace ovrin {

class CleanToolDlg;

// The thread entry; the parameter is the main dialog. Exit code 0.
DWORD WINAPI CleaningThread(LPVOID dialog);

// The worker's body once the progress window exists: warning,
// confirmation, tray application, and the chosen sections with progress
// posted to `progress`.
RunEnding RunCleaning(CleanToolDlg& dialog, HWND progress);

}  // namespace ovrin
