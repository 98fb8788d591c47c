// The one check both component actions make before they hand a file to
// the system to load or run.
#pragma once

#include <string>

#include "actions/CheckedPath.h"

namespace ovrin {

// True for an absolute, plain path (no "..", no device form, no unset
// placeholder) to an existing file, not a folder, with no link or junction
// on its way. `why` tells a refusal: the path rules, or a link on the way.
bool IsComponentFile(const std::string& file, GuardVerdict* why = nullptr);

// The same, telling the run's report why a file is not one: refused by
// the path rules, or not there.
bool IsComponentFileTold(const std::string& file);

}  // namespace ovrin
