// `check`: reads a script file as the tool does and lists everything in it
// that will likely not do what its author meant.
#pragma once

#include <ostream>
#include <string>

#include "tools/cleanscript/Diagnostic.h"

namespace ovrin::cleanscript {

struct CheckSummary {
    int sections = 0;
    int products = 0;  // sections 1 and up that are not shared
    int shared = 0;
    int commands = 0;
    bool autostart = false;
};

struct CheckResult {
    Diagnostics diagnostics;  // in line order
    CheckSummary summary;
    int errors = 0;
    int warnings = 0;
};

// `file` holds the script file's bytes as stored (plain or scrambled).
CheckResult CheckScript(const std::string& file);

// FILE:LINE: error|warning: text, one per line, then the summary line.
void WriteCheckReport(const std::string& fileName, const CheckResult& result, std::ostream& out);

}  // namespace ovrin::cleanscript
