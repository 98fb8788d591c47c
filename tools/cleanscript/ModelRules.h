// Findings about the parsed model: keywords and their arguments, root keys
// within a section, SC references, shared sections and section 0.
#pragma once

#include <string>
#include <vector>

#include "script/CleanupScript.h"
#include "tools/cleanscript/Diagnostic.h"
#include "tools/cleanscript/ScriptTrace.h"

namespace ovrin::cleanscript {

void CheckModel(const ScriptTrace& trace, const CleanupScript& script, Diagnostics& out);

// One command on its own: keyword, number of arguments, placeholders.
void CheckCommand(const std::vector<std::string>& tokens, int line, Diagnostics& out);

}  // namespace ovrin::cleanscript
