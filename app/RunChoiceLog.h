// What the log says of what a run takes on: the products chosen, and the
// counts that decide whether the shared sections go.
#pragma once

#include <vector>

#include "script/CleanupScript.h"

namespace ovrin {

// "Products chosen: ..." for "Clean All" or the `ticked` sections.
void LogChosen(const CleanupScript& script, bool cleanAll, const std::vector<int>& ticked);

// Each shared section's reference count as the probes left it.
void LogSharedCounts(const CleanupScript& script);

}  // namespace ovrin
