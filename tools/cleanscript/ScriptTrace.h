// Runs the tool's own parser over a text line by line and notes, for each
// piece that fgets delivered, where it stood in the file and what the
// parser made of it. The model the parser fills is the tool's.
#pragma once

#include <string>
#include <vector>

#include "script/CleanupScript.h"

namespace ovrin::cleanscript {

enum class LineKind { Skipped, Autostart, HeaderAccepted, HeaderIgnored, Command };

struct TracedLine {
    int line = 0;            // editor line number of the piece
    std::string piece;       // the bytes fgets delivered, NUL bytes included
    std::string text;        // what the parser saw: up to a NUL, trimmed
    bool continuation = false;  // a later piece of an over-long line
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
    bool complete = true;  // false when the text could not be replayed
};

// Parses `view` (the text as the tool's stream delivers it) into `script`,
// which must be empty.
ScriptTrace TraceScript(const std::string& view, CleanupScript& script);

// The pieces fgets with the tool's limit cuts `view` into: at most 1,022
// characters each, ending after a line feed.
struct Piece {
    std::size_t begin;
    std::size_t end;
    int line;
    bool continuation;
};
std::vector<Piece> SplitLikeFgets(const std::string& view);

}  // namespace ovrin::cleanscript
