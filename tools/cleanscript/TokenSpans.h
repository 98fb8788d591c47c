// Where each token of a command line stands in the line, so that quotes and
// comments can be pointed at. The split follows the tool's parser; callers
// use it only when its tokens equal the ones the parser stored.
#pragma once

#include <string>
#include <vector>

namespace ovrin::cleanscript {

struct TokenSpan {
    std::string text;        // as written, before upper-casing
    bool quoted = false;
    bool closed = false;     // quoted: a closing quote was found
    bool endedByHash = false;  // bare: a "#" right after it began a comment
    bool glued = false;      // quoted and closed: a token follows without a blank
};

std::vector<TokenSpan> SplitTokenSpans(const std::string& line);

// True when the spans' texts, upper-cased, are exactly `tokens`.
bool SpansMatch(const std::vector<TokenSpan>& spans, const std::vector<std::string>& tokens);

}  // namespace ovrin::cleanscript
