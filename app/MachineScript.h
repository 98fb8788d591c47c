// The script the tool runs: loaded from the working directory and bound to
// the machine's own actions. The script layer knows neither; the program
// puts them together.
#pragma once

#include "script/CleanupScript.h"

namespace ovrin {

CleanupScript LoadMachineScript();

}  // namespace ovrin
