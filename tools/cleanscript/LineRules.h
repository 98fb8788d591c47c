// Findings about single lines: over-long lines, NUL bytes, headers that are
// ignored or do something else than they seem to, quotes and comments.
#pragma once

#include "script/CleanupScript.h"
#include "tools/cleanscript/Diagnostic.h"
#include "tools/cleanscript/ScriptTrace.h"

namespace ovrin::cleanscript {

void CheckLines(const ScriptTrace& trace, const CleanupScript& script, Diagnostics& out);

}  // namespace ovrin::cleanscript
