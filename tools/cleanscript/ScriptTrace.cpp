#include "tools/cleanscript/ScriptTrace.h"

#include <cstring>

#include "script/ScriptText.h"
#include "tools/cleanscript/ScratchStream.h"

namespace ovrin::cleanscript {

namespace {

constexpr std::size_t kPieceLimit = 1022;  // the loader's fgets size 1,023, less the NUL

std::string ParserText(const std::string& piece) {
    std::string text(piece.c_str(), std::strlen(piece.c_str()));
    TrimLeft(text);
    TrimRight(text);
    return text;
}

class Tracer {
public:
    Tracer(const std::string& view, CleanupScript& script)
        : view_(view), script_(script), pieces_(SplitLikeFgets(view)) {}

    ScriptTrace Run();

private:
    TracedLine MakeLine(const Piece& piece) const;
    void NoteSkipped(TracedLine& line) const;
    void NoteParsed(TracedLine& line);
    void NoteCommand(TracedLine& line, std::size_t sectionsBefore);

    const std::string& view_;
    CleanupScript& script_;
    std::vector<Piece> pieces_;
    ScriptTrace trace_;
    int lastHeader_ = -1;  // index into trace_.lines of the last accepted header
};

ScriptTrace Tracer::Run() {
    std::FILE* stream = OpenScratchStream(view_);
    if (stream == nullptr) {
        trace_.complete = false;
        return trace_;
    }
    std::size_t next = 0;
    for (;;) {
        const int result = script_.ReadNextLine(stream);
        long at = result == 0 ? std::ftell(stream) : -1;
        if (at < 0) at = static_cast<long>(view_.size());
        std::size_t last = next;
        while (last < pieces_.size() && pieces_[last].end <= static_cast<std::size_t>(at)) ++last;
        for (std::size_t i = next; i < last; ++i) {
            trace_.lines.push_back(MakeLine(pieces_[i]));
            if (result == 0 && i + 1 == last) NoteParsed(trace_.lines.back());
            else NoteSkipped(trace_.lines.back());
        }
        next = last;
        if (result != 0) break;
    }
    std::fclose(stream);
    return trace_;
}

TracedLine Tracer::MakeLine(const Piece& piece) const {
    TracedLine line;
    line.line = piece.line;
    line.piece = view_.substr(piece.begin, piece.end - piece.begin);
    line.text = ParserText(line.piece);
    line.continuation = piece.continuation;
    return line;
}

void Tracer::NoteSkipped(TracedLine& line) const {
    line.kind = line.text == "AUTOSTART" ? LineKind::Autostart : LineKind::Skipped;
}

void Tracer::NoteParsed(TracedLine& line) {
    const bool hadSection = !script_.sectionNames.empty();
    const std::string lastName = hadSection ? script_.sectionNames.back() : std::string();
    const std::size_t sectionsBefore = script_.sections.size();
    const int result = script_.ParseLine();
    if (line.text[0] != '-') {
        NoteCommand(line, sectionsBefore);
        return;
    }
    if (result != 0) {
        line.kind = LineKind::HeaderIgnored;
        return;
    }
    line.kind = LineKind::HeaderAccepted;
    line.name = script_.currentSectionName;
    line.continuesSection = hadSection && script_.currentSectionName == lastName;
    lastHeader_ = static_cast<int>(trace_.lines.size()) - 1;
}

void Tracer::NoteCommand(TracedLine& line, std::size_t sectionsBefore) {
    line.kind = LineKind::Command;
    line.section = static_cast<int>(script_.sections.size()) - 1;
    line.command = static_cast<int>(script_.sections.back().commands.size()) - 1;
    if (script_.sections.size() > sectionsBefore) {
        trace_.sectionLines.push_back(lastHeader_ >= 0 ? trace_.lines[lastHeader_].line : line.line);
        trace_.commandLines.emplace_back();
    }
    trace_.commandLines.back().push_back(line.line);
    if (lastHeader_ >= 0) trace_.lines[lastHeader_].followedByCommand = true;
}

}  // namespace

std::vector<Piece> SplitLikeFgets(const std::string& view) {
    std::vector<Piece> pieces;
    int line = 1;
    std::size_t begin = 0;
    while (begin < view.size()) {
        std::size_t end = begin;
        while (end < view.size() && end - begin < kPieceLimit) {
            if (view[end++] == '\n') break;
        }
        const bool continuation = begin > 0 && view[begin - 1] != '\n';
        pieces.push_back({begin, end, line, continuation});
        if (view[end - 1] == '\n') ++line;
        begin = end;
    }
    return pieces;
}

ScriptTrace TraceScript(const std::string& view, CleanupScript& script) {
    return Tracer(view, script).Run();
}

}  // namespace ovrin::cleanscript
