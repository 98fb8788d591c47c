// Findings about commands the tool refuses whatever the machine holds: file
// and component commands on a path that is not a plain absolute one, key
// commands on a protected key, value commands on a root key itself. The
// tool runs none of them, so each is an error.
#pragma once

#include "script/CleanupScript.h"
#include "tools/cleanscript/Diagnostic.h"
#include "tools/cleanscript/ScriptTrace.h"

namespace ovrin::cleanscript {

// Placeholders are judged as they expand on a typical machine: each stands
// for a plain folder below a drive root, so only what the script's own
// text adds (a "..", a relative start, a device prefix) is refused.
constexpr const char kTypicalWindowsFolder[] = "C:\\WINDOWS";
constexpr const char kTypicalInstallFolder[] = "C:\\PROGRAM FILES\\OVRIN";
constexpr const char kTypicalProgramsFolder[] = "C:\\WINDOWS\\START MENU\\PROGRAMS";

void CheckGuards(const ScriptTrace& trace, const CleanupScript& script, Diagnostics& out);

}  // namespace ovrin::cleanscript
