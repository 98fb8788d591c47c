// Runs the tool's own parser over a text line by line and notes, for each
// line, where it stood in the file and what the parser made of it. The
// model the parser fills is the tool's.
#pragma once

#include <string>
#include <vector>

#include "script/CleanupScript.h"

namespace ovrin::cleanscript {

// Cut: longer than a line may be, skipped whole. Dropped: a command line
// after a cut line that leaves the rest of its section unread.
enum class LineKind { Skipped, Autostart, HeaderAccepted, HeaderIgnored, Command, Cut, Dropped };

struct TracedLine {
    int line = 0;            // editor line number
    std::string piece;       // the line's bytes, NUL bytes included (the start of a cut line)
    std::string text;        // what the parser saw: up to a NUL, trimmed
    LineKind kind = LineKind::Skipped;
    int section = -1;        // Command: where the command went
    int command = -1;
    std::string name;        // HeaderAccepted: the section name taken
    bool continuesSection = false;  // HeaderAccepted: same name as the section before
    bool followedByCommand = false; // HeaderAccepted: a command came before the next header
};

struct ScriptTrace {
    std::vector<TracedLine> lines;
    std::vector<int> sectionLines;               // line that opened each section
    std::vector<std::vector<int>> commandLines;  // [section][command] -> line
};

// Parses `decoded` (the script's text once decoded) into `script`, which
// must be empty, with the tool's own line rules.
ScriptTrace TraceScript(const std::string& decoded, CleanupScript& script);

}  // namespace ovrin::cleanscript
