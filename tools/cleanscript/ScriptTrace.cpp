/*
 * Feeds a decoded text through the line splitter into the parser and records what became of each
 * line. For every piece TakeLine stores a TracedLine, calls the script's ReadLine and, where that
 * accepts the piece, ParseLine, then compares the section count before and after to see whether a
 * section opened. Tracer fills the caller's script as it goes, so the line lists share their
 * indexes with the model's sections only if that script started empty.
 */
#include "tools/cleanscript/ScriptTrace.h"

#include <cstring>

#include "script/ScriptText.h"
#include "script/ScriptLines.h"

namespace ovrin::cleanscript {

namespace {

std::string ParserText(const std::string& piece) {
    // The text ends at the first NUL: the bytes a, NUL, b give just "a".
    std::string text(piece.c_str(), std::strlen(piece.c_str()));
    TrimLeft(text);
    TrimRight(text);
    return text;
}

class Tracer {
public:
    Tracer(const std::string& text, CleanupScript& script) : text_(text), script_(script) {}

    ScriptTrace Run();

private:
    void TakeLine(const ScriptLine& line);
    TracedLine MakeLine(const ScriptLine& line) const;
    void NoteSkipped(TracedLine& line) const;
    void NoteParsed(TracedLine& line);
    void NoteCommand(TracedLine& line);

    const std::string& text_;
    CleanupScript& script_;
    ScriptTrace trace_;
    int lastHeader_ = -1;  // index into trace_.lines of the last accepted header
};

ScriptTrace Tracer::Run() {
    ScriptLineSplitter splitter;
    auto take = [this](const ScriptLine& line) { TakeLine(line); };
    if (!text_.empty()) splitter.Feed(text_.data(), text_.size(), take);
    splitter.Finish(take);
    return trace_;
}

// A section opens with its first command, or with the first line a cut
// line held back from it.
void Tracer::TakeLine(const ScriptLine& piece) {
    // Both are noted before the parser gets the line, because the tests below need the state the
    // line met.
    const bool skipping = script_.IsSkippingToHeader();
    const std::size_t sectionsBefore = script_.sections.size();
    trace_.lines.push_back(MakeLine(piece));
    TracedLine& line = trace_.lines.back();
    if (piece.cut) {
        script_.ReadLine(piece);
        line.kind = LineKind::Cut;
    } else if (!script_.ReadLine(piece)) {
        NoteSkipped(line);
    } else if (skipping && line.text[0] != '-') {
        script_.ParseLine();
        line.kind = LineKind::Dropped;
    } else {
        NoteParsed(line);
    }
    // Must come before the command is noted below, since commandLines.back() has to be the list of
    // the section this line may have opened. With no accepted header so far, the line itself
    // counts as the opener.
    if (script_.sections.size() > sectionsBefore) {
        trace_.sectionLines.push_back(lastHeader_ >= 0 ? trace_.lines[lastHeader_].line : line.line);
        trace_.commandLines.emplace_back();
    }
    if (line.kind == LineKind::Command) trace_.commandLines.back().push_back(line.line);
}

TracedLine Tracer::MakeLine(const ScriptLine& piece) const {
    TracedLine line;
    line.line = piece.number;
    line.piece.assign(piece.text, piece.length);
    line.text = ParserText(line.piece);
    return line;
}

void Tracer::NoteSkipped(TracedLine& line) const {
    line.kind = line.text == "AUTOSTART" ? LineKind::Autostart : LineKind::Skipped;
}

void Tracer::NoteParsed(TracedLine& line) {
    const bool hadSection = !script_.sectionNames.empty();
    // Copied before ParseLine runs, so that the header's name is compared with the section that
    // stood last until then.
    const std::string lastName = hadSection ? script_.sectionNames.back() : std::string();
    const int result = script_.ParseLine();
    if (line.text[0] != '-') {
        NoteCommand(line);
        return;
    }
    // A refused header leaves lastHeader_ alone, so commands after it are credited to the last
    // accepted one.
    if (result != 0) {
        line.kind = LineKind::HeaderIgnored;
        return;
    }
    line.kind = LineKind::HeaderAccepted;
    line.name = script_.currentSectionName;
    line.continuesSection = hadSection && script_.currentSectionName == lastName;
    // Kept as an index, since a pointer would dangle once the vector grows.
    lastHeader_ = static_cast<int>(trace_.lines.size()) - 1;
}

void Tracer::NoteCommand(TracedLine& line) {
    line.kind = LineKind::Command;
    // A parsed command is taken to be the last one in the last section, so both indexes are a size
    // less one.
    line.section = static_cast<int>(script_.sections.size()) - 1;
    line.command = static_cast<int>(script_.sections.back().commands.size()) - 1;
    if (lastHeader_ >= 0) trace_.lines[lastHeader_].followedByCommand = true;
}

}  // namespace

ScriptTrace TraceScript(const std::string& decoded, CleanupScript& script) {
    return Tracer(decoded, script).Run();
}

}  // namespace ovrin::cleanscript
