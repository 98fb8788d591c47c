// Line syntax: reading significant lines, headers, commands and tokens.
#include <cstring>

#include "script/CleanupScript.h"
#include "script/ScriptText.h"
#include "script/ScriptTextParser.h"

namespace ovrin {

namespace {

constexpr int kHeaderAccepted = 0;
constexpr int kLineEmpty = 1;
constexpr int kHeaderIgnored = 3;

// A line of at most kLineLimit characters holds fewer tokens than this.
constexpr std::size_t kMaxTokens = kLineLimit / 2 + 2;

bool EndsBareToken(char c) { return c == ' ' || c == '\t' || c == '#'; }
bool EndsSectionName(char c) { return c == '\t' || c == '#' || c == '-'; }

struct Span {
    const char* text;
    std::size_t length;
};

// The line's text for the parser: up to a NUL byte, white space trimmed.
Span TrimmedText(const ScriptLine& line) {
    const char* begin = line.text;
    const char* end = line.text;
    const char* const last = line.text + line.length;
    while (end < last && *end != '\0') ++end;
    while (begin < end && IsScriptWhiteSpace(*begin)) ++begin;
    while (end > begin && IsScriptWhiteSpace(end[-1])) --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

bool IsAutostartLine(const Span& text) {
    return text.length == 9 && std::memcmp(text.text, "AUTOSTART", 9) == 0;
}

// Splits a command line into its tokens; returns how many there are.
std::size_t SplitTokens(const std::string& line, Span* tokens) {
    const char* const begin = line.data();
    std::size_t pos = 0;
    std::size_t count = 0;
    for (;;) {
        while (pos < line.size() && IsScriptWhiteSpace(line[pos])) ++pos;
        if (pos < line.size() && line[pos] == '"') {
            std::size_t close = line.find('"', pos + 1);
            if (close == std::string::npos) close = line.size();
            tokens[count++] = {begin + pos + 1, close - pos - 1};
            pos = close < line.size() ? close + 1 : close;
        } else {
            std::size_t end = pos;
            while (end < line.size() && !EndsBareToken(line[end])) ++end;
            if (end == pos) return count;  // end of line, or a comment
            tokens[count++] = {begin + pos, end - pos};
            pos = end;
        }
    }
}

}  // namespace

bool CleanupScript::ReadLine(const ScriptLine& line) {
    if (line.cut) {
        NoteCutLine(line);
        return false;
    }
    const Span text = TrimmedText(line);
    currentLine.assign(text.text, text.length);
    const bool isAutostartLine = IsAutostartLine(text);
    if (isAutostartLine) autostart = 1;
    return !(currentLine.empty() || currentLine[0] == '#' || isAutostartLine);
}

// No piece of a cut line is taken. A comment or an empty line that was cut
// changes nothing; any other line might have been a header or might have
// named the root key, so what follows it up to the next section waits.
void CleanupScript::NoteCutLine(const ScriptLine& line) {
    const Span text = TrimmedText(line);
    if (text.length > 0 && text.text[0] != '#') skippingToHeader_ = true;
}

int CleanupScript::ParseLine() {
    if (currentLine.empty()) return kLineEmpty;
    const std::string& line = currentLine;

    if (line[0] == '-') {
        std::size_t pos = line.find_first_not_of('-');
        if (pos == std::string::npos) return kHeaderIgnored;
        std::size_t end = pos;
        while (end < line.size() && !EndsSectionName(line[end])) ++end;
        if (end == pos) return kHeaderIgnored;  // a tab or "#" after the dashes
        currentSectionName.assign(line, pos, end - pos);
        skippingToHeader_ = false;
        return kHeaderAccepted;
    }
    if (!skippingToHeader_) ParseCommand();
    return 0;
}

// The commands of the section that the current header names, opened when
// its first token arrives.
std::vector<ScriptCommand>& CleanupScript::CommandsOfCurrentSection() {
    if (sectionNames.empty() || currentSectionName != sectionNames.back()) {
        sectionNames.push_back(currentSectionName);
        sections.emplace_back();
    }
    return sections.back().commands;
}

void CleanupScript::ParseCommand() {
    // Longer text cannot come from a line, and would not fit the spans.
    if (currentLine.size() > kLineLimit) return;
    Span spans[kMaxTokens];
    const std::size_t count = SplitTokens(currentLine, spans);
    if (count == 0) return;
    std::vector<std::string>& tokens = CommandsOfCurrentSection().emplace_back().tokens;
    tokens.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        MakeUpperAnsi(tokens.emplace_back(spans[i].text, spans[i].length));
    }
}

void CleanupScript::AddToken(std::string token, int tokenNumber) {
    MakeUpperAnsi(token);
    std::vector<ScriptCommand>& commands = CommandsOfCurrentSection();
    if (tokenNumber == 0 || commands.empty()) commands.emplace_back();
    commands.back().tokens.push_back(std::move(token));
}

void CleanupScript::ParseText(const char* text, std::size_t size) {
    ScriptTextParser parser(*this);
    if (size > 0) parser.Feed(text, size);
    parser.Finish();
}

}  // namespace ovrin
