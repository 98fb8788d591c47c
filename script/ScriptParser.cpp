// Line syntax: reading significant lines, headers, commands and tokens.
#include <cstring>

#include "script/CleanupScript.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// Values of ERROR_FILE_NOT_FOUND and ERROR_NO_MORE_FILES; the loader
// treats anything but 0 as the end of the text.
constexpr int kNoStream = 2;
constexpr int kNoMoreLines = 18;

constexpr int kLineBufferSize = 1024;
constexpr int kLineReadLimit = 1023;  // fgets then takes at most 1,022 characters

constexpr int kHeaderAccepted = 0;
constexpr int kLineEmpty = 1;
constexpr int kHeaderIgnored = 3;

bool EndsBareToken(char c) { return c == ' ' || c == '\t' || c == '#'; }
bool EndsSectionName(char c) { return c == '\t' || c == '#' || c == '-'; }

}  // namespace

int CleanupScript::ReadNextLine(std::FILE* stream) {
    if (stream == nullptr) return kNoStream;
    char buffer[kLineBufferSize] = {};
    for (;;) {
        if (std::fgets(buffer, kLineReadLimit, stream) == nullptr) return kNoMoreLines;
        // A NUL byte ends the line's text; what follows it up to the line feed is dropped.
        currentLine.assign(buffer, std::strlen(buffer));
        TrimLeft(currentLine);
        TrimRight(currentLine);
        bool isAutostartLine = currentLine == "AUTOSTART";
        if (isAutostartLine) autostart = 1;
        if (currentLine.empty() || currentLine[0] == '#' || isAutostartLine) continue;
        return 0;
    }
}

int CleanupScript::ParseLine() {
    if (currentLine.empty()) return kLineEmpty;
    const std::string& line = currentLine;
    std::size_t pos = 0;

    if (line[0] == '-') {
        while (pos < line.size() && line[pos] == '-') ++pos;
        std::size_t end = pos;
        while (end < line.size() && !EndsSectionName(line[end])) ++end;
        if (end == pos) return kHeaderIgnored;  // dashes only, or a tab or "#" after them
        currentSectionName = line.substr(pos, end - pos);
        return kHeaderAccepted;
    }

    int tokenNumber = 0;
    for (;;) {
        while (pos < line.size() && IsScriptWhiteSpace(line[pos])) ++pos;
        std::string token;
        if (pos < line.size() && line[pos] == '"') {
            std::size_t close = line.find('"', pos + 1);
            if (close == std::string::npos) {
                token = line.substr(pos + 1);
                pos = line.size();
            } else {
                token = line.substr(pos + 1, close - pos - 1);
                pos = close + 1;
            }
        } else {
            std::size_t end = pos;
            while (end < line.size() && !EndsBareToken(line[end])) ++end;
            if (end == pos) return 0;  // end of line, or a comment
            token = line.substr(pos, end - pos);
            pos = end;
        }
        AddToken(std::move(token), tokenNumber++);
    }
}

void CleanupScript::AddToken(std::string token, int tokenNumber) {
    MakeUpperAnsi(token);
    if (sectionNames.empty() || currentSectionName != sectionNames.back()) {
        sectionNames.push_back(currentSectionName);
        sections.emplace_back();
    }
    std::vector<ScriptCommand>& commands = sections.back().commands;
    if (tokenNumber == 0 || commands.empty()) commands.emplace_back();
    commands.back().tokens.push_back(std::move(token));
}

void CleanupScript::ParseStream(std::FILE* stream) {
    while (ReadNextLine(stream) == 0) ParseLine();
}

}  // namespace ovrin
