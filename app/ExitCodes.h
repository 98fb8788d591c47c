// The tool's exit code, in the convention deployment tools read for
// installers: what the administrator must do next. The run sets it;
// WinMain returns it once the tool has ended.
#pragma once

namespace ovrin::exitcode {

const int kNoRun = 0;             // the tool ended with no run started
const int kFinished = 0;          // the run finished: nothing remains, no restart needed
const int kTraceFound = 1;       // /detect: a product has a trace on the machine; nothing changed
const int kScriptMissing = 2;     // no script in the working directory
const int kNoInstallFolder = 3;   // quiet: traces of a product, but no install folder; nothing changed
const int kDeclined = 1602;       // No to the confirmation or to message 105
const int kIncomplete = 1603;     // something remains that nothing will remove
const int kAlreadyRunning = 1618; // another run goes on on this machine, or none can be told apart; nothing changed
const int kScriptUnreadable = 1620;  // the script is there but cannot be read; nothing changed
const int kLogNotOpened = 1622;   // the log file cannot be written; nothing changed
const int kInvalidCommandLine = 1639;  // a switch the tool does not know; nothing changed
const int kRestartNeeded = 3010;  // the restart finishes the run: something is scheduled, or a driver went

void Set(int code);
int Get();

}  // namespace ovrin::exitcode
