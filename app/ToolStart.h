// What a start of the tool does before and after its run, in this order:
// the command line (the usage box, 1639), the one run on the machine
// (1618), the log and the undo file (1622), then the run with windows,
// the quiet one or the detection alone (/detect).
// Nothing on the machine changes before all of them have passed.
#pragma once

#include "app/CommandLine.h"

namespace ovrin {

class CleanToolApp;

// Returns the process's exit code.
int RunTool(const CommandLine& commandLine, CleanToolApp& app);

}  // namespace ovrin
