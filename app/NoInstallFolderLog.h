// What the log says when a run ends with 3 (no install folder): which
// products left traces in the registry and every folder that was tried,
// so the administrator can tell the folder to give with /installfolder.
#pragma once

#include "discovery/StartupProbes.h"
#include "script/CleanupScript.h"

namespace ovrin {

// Each section with registry traces, with how many: "[Tavik] (3)".
void LogRegistryTraces(const CleanupScript& script, const StartupProbes& probes);

// Every registry candidate for the install folder: where it comes from,
// what it names and how many product subfolders that folder holds.
void LogCandidatesTried();

}  // namespace ovrin
