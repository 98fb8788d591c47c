// The script the tool runs: loaded from the working directory and bound to
// the machine's own actions. The script layer knows neither; the program
// puts them together.
#pragma once

#include <windows.h>

#include "script/CleanupScript.h"

namespace ovrin {

// 0 when the script in the working directory opens for reading and gives
// its first byte (or is empty); else the system's error (another program
// holds it without sharing, access denied, a read error). The loader
// reads a script it cannot open as an empty one, so a run must not start
// on such a script: it would remove nothing and say it finished.
DWORD ScriptReadError();

CleanupScript LoadMachineScript();

}  // namespace ovrin
