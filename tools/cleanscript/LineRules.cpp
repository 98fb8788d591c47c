/*
 * Reports lines that the tool reads differently from how they look. CheckLines walks the traced
 * lines in order and picks checks by the kind the trace gave each line, after the checks for NUL
 * bytes and carriage returns that apply to every line not cut. It carries the number of the last
 * over-long line along, so that a command dropped because of it can name its cause.
 */
#include "tools/cleanscript/LineRules.h"

#include "script/ScriptText.h"
#include "tools/cleanscript/TokenSpans.h"

namespace ovrin::cleanscript {

namespace {

// NUL counts as no text, so a caller may pass a piece that starts with the NUL it found.
bool HasText(const std::string& text) {
    for (char c : text) {
        if (c != '\0' && !IsScriptWhiteSpace(c)) return true;
    }
    return false;
}

void CheckNulByte(const TracedLine& line, Diagnostics& out) {
    const std::size_t nul = line.piece.find('\0');
    // Blanks or more NULs after the first one lose nothing, so they get no warning.
    if (nul == std::string::npos || !HasText(line.piece.substr(nul))) return;
    AddWarning(out, line.line, "a NUL byte ends the line for the tool: the text after it is dropped");
}

void CheckIgnoredHeader(const TracedLine& line, Diagnostics& out) {
    // A line such as "---" has nothing but dashes, while "-#X" has something after them that
    // cannot start a name.
    const bool dashesOnly = line.text.find_first_not_of('-') == std::string::npos;
    AddWarning(out, line.line,
               std::string(dashesOnly ? "a header of dashes only"
                                      : "a header without a name (a tab or '#' follows the dashes)") +
                   " is ignored: the commands after it stay in the section before");
}

// The text of a header after its name, up to a comment.
std::string AfterName(const TracedLine& line) {
    // For "--NAME-OLD # note" the name starts at 2 and the result is "-OLD ". Without a '#', find
    // gives npos and the whole rest is kept.
    const std::size_t nameAt = line.text.find_first_not_of('-');
    std::string rest = line.text.substr(nameAt + line.name.size());
    return rest.substr(0, rest.find('#'));
}

// Needs a name of at least one character, as front() and back() are read without a test. One
// header can get several of these warnings.
void CheckAcceptedHeader(const TracedLine& line, Diagnostics& out) {
    const std::string& name = line.name;
    if (line.continuesSection) {
        AddWarning(out, line.line, "header " + Quoted(name) +
                   " repeats the name of the section before it: its commands continue that section");
    }
    if (IsScriptWhiteSpace(name.front()) || IsScriptWhiteSpace(name.back())) {
        AddWarning(out, line.line, "section name " + Quoted(name) + " " +
                   (IsScriptWhiteSpace(name.front()) ? "begins" : "ends") +
                   " with a blank, which belongs to the name");
    }
    const std::string rest = AfterName(line);
    // Closing dashes as decoration, as in "-NAME---", are no mistake. "-NAME-2" is reported,
    // because the section is then called just NAME.
    if (!rest.empty() && rest[0] == '-' && rest.find_first_not_of("- \t") != std::string::npos) {
        AddWarning(out, line.line, "'-' ends the section name: the section is named " + Quoted(name) +
                   " and the rest of the header is ignored");
    }
    if (!line.followedByCommand) {
        AddWarning(out, line.line, "header " + Quoted(name) +
                   " is followed by no command: no section is opened for it");
    }
}

void CheckTokenSpans(const TracedLine& line, const CleanupScript& script, Diagnostics& out) {
    const std::vector<TokenSpan> spans = SplitTokenSpans(line.text);
    // The spans come from a separate split of the line. Where they differ from the tokens the
    // script really holds, findings drawn from them could be wrong, so none are made.
    if (!SpansMatch(spans, script.sections[line.section].commands[line.command].tokens.ToStrings())) return;
    for (const TokenSpan& span : spans) {
        if (span.quoted && !span.closed) {
            AddWarning(out, line.line,
                       "the double quote is not closed: the rest of the line, '#' included, is one token");
        }
        if (span.endedByHash) {
            AddWarning(out, line.line, "'#' directly after " + Quoted(span.text) +
                       " starts a comment: the rest of the line is dropped (quote the text to keep '#')");
        }
        if (span.glued) {
            AddWarning(out, line.line, "text right after the closing quote of " + Quoted(span.text) +
                       " starts another token");
        }
    }
}

// The tool takes no part of a line longer than 1,022 characters.
void CheckCutLine(const TracedLine& line, Diagnostics& out) {
    // A cut piece without text gets no finding, and CheckLines does not take it as a cause of
    // dropped commands either.
    if (line.text.empty()) return;
    std::string text = "the line is longer than 1,022 characters: the tool skips it whole";
    // An over-long comment costs only itself, so the commands after it are still read.
    if (line.text[0] != '#') text += ", and every command after it up to the next section header";
    AddError(out, line.line, text);
}

void CheckDroppedCommand(const TracedLine& line, int cutLine, Diagnostics& out) {
    AddError(out, line.line, "the tool skips this command: the over-long line " + std::to_string(cutLine) +
             " before it leaves the rest of its section unread");
}

}  // namespace

void CheckLines(const ScriptTrace& trace, const CleanupScript& script, Diagnostics& out) {
    int lastCutLine = 0;
    for (const TracedLine& line : trace.lines) {
        if (line.kind == LineKind::Cut) CheckCutLine(line, out);
        // This must be set before later lines are looked at, since CheckDroppedCommand cites it.
        // The condition matches the one under which CheckCutLine says that following commands are
        // lost.
        if (line.kind == LineKind::Cut && !line.text.empty() && line.text[0] != '#') lastCutLine = line.line;
        if (line.kind == LineKind::Dropped) CheckDroppedCommand(line, lastCutLine, out);
        // The tool takes nothing from a cut line, so findings about its contents would only
        // mislead.
        if (line.kind == LineKind::Cut) continue;
        CheckNulByte(line, out);
        if (line.text.find('\r') != std::string::npos) {
            AddWarning(out, line.line, "a carriage return without a line feed does not end a line for the tool");
        }
        switch (line.kind) {
        case LineKind::HeaderIgnored: CheckIgnoredHeader(line, out); break;
        case LineKind::HeaderAccepted: CheckAcceptedHeader(line, out); break;
        case LineKind::Command: CheckTokenSpans(line, script, out); break;
        default: break;
        }
    }
}

}  // namespace ovrin::cleanscript
