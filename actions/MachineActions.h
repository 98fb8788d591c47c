// The machine's own implementation of the interpreter's actions: the
// file-system, registry and component operations on the Windows API.
#pragma once

#include "script/CleanupActions.h"

namespace ovrin {

CleanupActions& MachineActions();

}  // namespace ovrin
