// A log-off or shutdown while a run goes on. The tool's windows refuse the
// end of the session meanwhile (see Dialog::SetHeldOpen, and
// MessageBoxSessionHold for its message boxes), and where the
// system shows why a program holds the session up (Windows Vista and
// later), it shows the run's reason. If the session ends anyway, what the
// run had not done is handed to the receiver set here, on the
// user-interface thread, before the system ends the process.
#pragma once

#include <windows.h>

#include "app/RunAccount.h"

namespace ovrin {

// Receives the unfinished run; null restores the default, which keeps
// nothing (the tool has no place of its own to write to).
using SessionEndReceiver = void (*)(const UnfinishedRun& run);
void SetSessionEndReceiver(SessionEndReceiver receiver);

// The receiver the tool sets: the run's log says what the run had not
// done, since the run's own end never comes.
void LogSessionEnd(const UnfinishedRun& run);

// The end-session path: the exit code says the run is incomplete, and the
// receiver is told what was not done.
void ReportSessionEndDuringRun(const UnfinishedRun& run);

// While it lives, `window` (a top-level window of the run) gives the
// system the reason string for holding up the end of the session, where
// the system has ShutdownBlockReasonCreate; elsewhere it does nothing.
class SessionEndBlock {
public:
    SessionEndBlock(HWND window, UINT reasonId);
    ~SessionEndBlock();
    SessionEndBlock(const SessionEndBlock&) = delete;
    SessionEndBlock& operator=(const SessionEndBlock&) = delete;

private:
    HWND window_;
    bool created_ = false;
};

}  // namespace ovrin
