// The run of /detect: the start-up probes alone, as a deployment system's
// detection rule and its proof after a removal. Nothing on the machine is
// changed: no section runs, no tray application is asked to close, nothing
// is handed to the restart, and no window or box shows.
#pragma once

#include "app/CommandLine.h"

namespace ovrin {

// Returns 1 when a product of the script (of those /product names, when it
// does) has a trace on the machine: a registry trace, or files in the
// install folder taken. 0 when none has. Before any probe: 2 without the
// script, 1620 when it cannot be read, 3 when the install folder given is
// a mistyped one (as a run would refuse it), 1639 for a product name the
// script does not offer. The log names each product's traces.
int DetectTraces(const CommandLine& commandLine);

}  // namespace ovrin
