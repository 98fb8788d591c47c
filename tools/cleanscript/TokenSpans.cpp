/*
 * Cuts a command line into tokens in one left-to-right pass, noting how each ended, then checks
 * the result against the tokens the parser stored.
 */
#include "tools/cleanscript/TokenSpans.h"

#include "script/ScriptText.h"

namespace ovrin::cleanscript {

namespace {

// A quote is not listed, so one inside a bare token stays part of it: `a"b` is one token.
bool EndsBareToken(char c) { return c == ' ' || c == '\t' || c == '#'; }

}  // namespace

std::vector<TokenSpan> SplitTokenSpans(const std::string& line) {
    std::vector<TokenSpan> spans;
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && IsScriptWhiteSpace(line[pos])) ++pos;
        TokenSpan span;
        if (pos < line.size() && line[pos] == '"') {
            span.quoted = true;
            // There is no escape character; without a closing quote the token takes the rest of
            // the line, "#" included.
            const std::size_t close = line.find('"', pos + 1);
            span.closed = close != std::string::npos;
            const std::size_t end = span.closed ? close : line.size();
            span.text = line.substr(pos + 1, end - pos - 1);
            pos = span.closed ? close + 1 : line.size();
            span.glued = span.closed && pos < line.size() && !IsScriptWhiteSpace(line[pos]) &&
                         line[pos] != '#';
        } else {
            std::size_t end = pos;
            while (end < line.size() && !EndsBareToken(line[end])) ++end;
            // Nothing was consumed, so this is the line's end or a "#". For `"a b"c#x` the spans
            // are `a b` (glued) and `c` (endedByHash).
            if (end == pos) return spans;
            span.text = line.substr(pos, end - pos);
            span.endedByHash = end < line.size() && line[end] == '#';
            pos = end;
        }
        spans.push_back(std::move(span));
    }
}

bool SpansMatch(const std::vector<TokenSpan>& spans, const std::vector<std::string>& tokens) {
    if (spans.size() != tokens.size()) return false;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // Only the span side is upper-cased, so `tokens` must already be.
        if (UpperCopy(spans[i].text) != tokens[i]) return false;
    }
    return true;
}

}  // namespace ovrin::cleanscript
