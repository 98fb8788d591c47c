// The cleaning run: the worker thread that one press of "Clean" starts.
#pragma once

#include <windows.h>

class CleanToolDlg;

// The thread entry; the parameter is the main dialog. Exit code 0.
DWORD WINAPI CleaningThread(LPVOID dialog);

// The worker's body: warning, confirmation, tray application, the chosen
// sections with progress posted to the progress window, the final message,
// and the request that ends the main dialog.
void RunCleaning(CleanToolDlg& dialog);
