// The Windows folder and the Start menu's programs folder, found as the
// tool's loader finds them, for the @W and @C placeholders.
#pragma once

#include "script/CleanupScript.h"

namespace ovrin::cleanscript {

void FillScriptFolders(CleanupScript& script);

}  // namespace ovrin::cleanscript
