// Line syntax: reading significant lines, headers, commands and tokens.
#include <cstdint>
#include <cstring>

#include "script/CleanupScript.h"
#include "script/ScriptText.h"
#include "script/ScriptTextParser.h"

namespace ovrin {

namespace {

constexpr int kHeaderAccepted = 0;
constexpr int kLineEmpty = 1;
constexpr int kHeaderIgnored = 3;

constexpr bool EndsBareToken(char c) { return c == ' ' || c == '\t' || c == '#'; }
bool EndsSectionName(char c) { return c == '\t' || c == '#' || c == '-'; }

struct Span {
    const char* text;
    std::size_t length;
};

// The line's text for the parser: up to a NUL byte, white space trimmed.
// The splitter says whether a NUL is there, so only such lines are searched.
Span TrimmedText(const ScriptLine& line) {
    const char* begin = line.text;
    const char* const last = line.text + line.length;
    const char* end = line.mayHoldNul ? line.text : last;
    while (end < last && *end != '\0') ++end;
    while (begin < end && IsScriptWhiteSpace(*begin)) ++begin;
    while (end > begin && IsScriptWhiteSpace(end[-1])) --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

bool IsAutostartLine(const Span& text) {
    return text.length == 9 && std::memcmp(text.text, "AUTOSTART", 9) == 0;
}

// What the packer needs to know of a byte, in one look-up: the byte a
// token keeps (upper-cased when the code page has a table, else as it is)
// and whether it ends a bare or a quoted token.
constexpr std::uint16_t kEndsBare = 0x100;
constexpr std::uint16_t kEndsQuoted = 0x200;

struct PackTable {
    std::uint16_t entries[256];
};

constexpr PackTable MakePackTable(const char* upper) {
    PackTable table{};
    for (int c = 0; c < 256; ++c) {
        const unsigned char kept = upper != nullptr ? static_cast<unsigned char>(upper[c]) : static_cast<unsigned char>(c);
        std::uint16_t entry = kept;
        if (EndsBareToken(static_cast<char>(c))) entry |= kEndsBare;
        if (c == '"') entry |= kEndsQuoted;
        table.entries[c] = entry;
    }
    return table;
}

constexpr PackTable kKeepBytes = MakePackTable(nullptr);

// The code page is the process's, so its table is made once.
const std::uint16_t* PackEntries(const char* upper) {
    if (upper == nullptr) return kKeepBytes.entries;
    static const PackTable table = MakePackTable(upper);
    return table.entries;
}

// A command line's tokens, each followed by a NUL, as the model keeps them.
struct PackedTokens {
    std::size_t length = 0;
    std::size_t count = 0;
};

// A line of n characters packs into at most this many bytes.
constexpr std::size_t PackedRoom(std::size_t n) { return n + n / 2 + 2; }

// In a double-byte code page each token is upper-cased on its own, once it
// is packed: a lead byte at a token's end must not pair with the byte after it.
template <bool kKeepCase>
void EndToken(char* start, char* end, const char* upper, PackedTokens& out) {
    if (!kKeepCase && upper == nullptr) MakeUpperAnsi(start, static_cast<std::size_t>(end - start));
    *end = '\0';
    out.length += static_cast<std::size_t>(end - start) + 1;
    ++out.count;
}

// Splits a command line into its tokens and packs them upper-cased (or,
// for the log's echo, as written) into `text`, which has PackedRoom(size)
// bytes, in one pass: every byte of a token is copied as it is found.
template <bool kKeepCase>
PackedTokens PackTokens(const char* line, std::size_t size, char* text) {
    PackedTokens out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(line);
    const unsigned char* const end = p + size;
    const char* const upper = kKeepCase ? nullptr : SingleByteUpperTable();
    const std::uint16_t* const entries = kKeepCase ? kKeepBytes.entries : PackEntries(upper);
    for (;;) {
        while (p < end && IsScriptWhiteSpace(static_cast<char>(*p))) ++p;
        char* const start = text + out.length;
        char* at = start;
        if (p < end && *p == '"') {
            for (++p; p < end; ++p) {
                const std::uint16_t entry = entries[*p];
                if (entry & kEndsQuoted) break;
                *at++ = static_cast<char>(entry);
            }
            if (p < end) ++p;  // the closing quote
        } else {
            for (; p < end; ++p) {
                const std::uint16_t entry = entries[*p];
                if (entry & kEndsBare) break;
                *at++ = static_cast<char>(entry);
            }
            if (at == start) return out;  // end of line, or a comment
        }
        EndToken<kKeepCase>(start, at, upper, out);
    }
}

}  // namespace

bool CleanupScript::ReadLine(const ScriptLine& line) {
    std::size_t length = 0;
    const char* text = TakeLine(line, length);
    if (text == nullptr) return false;
    currentLine.assign(text, length);
    return IsSignificant(text, length);
}

// A line that is not cut is trimmed, and an AUTOSTART line is used up here.
// Returns the trimmed text, where it lies, or nullptr for a cut line.
const char* CleanupScript::TakeLine(const ScriptLine& line, std::size_t& length) {
    lineNumber_ = line.number;
    if (line.cut) {
        NoteCutLine(line);
        return nullptr;
    }
    const Span text = TrimmedText(line);
    if (IsAutostartLine(text)) autostart = 1;
    length = text.length;
    return text.text;
}

bool CleanupScript::IsSignificant(const char* text, std::size_t length) {
    return !(length == 0 || text[0] == '#' || IsAutostartLine({text, length}));
}

// No piece of a cut line is taken. A comment or an empty line that was cut
// changes nothing; any other line might have been a header or might have
// named the root key, so what follows it up to the next section waits.
void CleanupScript::NoteCutLine(const ScriptLine& line) {
    const Span text = TrimmedText(line);
    if (text.length == 0 || text.text[0] == '#') return;
    skippingToHeader_ = true;
    HoldBack(true);
}

// Held back under the section of the last header taken; the cut line may
// have been a header itself, and then they name the section before it.
void CleanupScript::HoldBack(bool cut) { CurrentSection().heldBack.push_back({lineNumber_, cut}); }

int CleanupScript::ParseLine() { return ParseLineText(currentLine.data(), currentLine.size()); }

int CleanupScript::ParseLineText(const char* line, std::size_t size) {
    if (size == 0) return kLineEmpty;
    if (line[0] == '-') {
        std::size_t pos = 0;
        while (pos < size && line[pos] == '-') ++pos;
        if (pos == size) return kHeaderIgnored;
        std::size_t end = pos;
        while (end < size && !EndsSectionName(line[end])) ++end;
        if (end == pos) return kHeaderIgnored;  // a tab or "#" after the dashes
        currentSectionName.assign(line + pos, end - pos);
        headerSinceCommand_ = true;
        skippingToHeader_ = false;
        return kHeaderAccepted;
    }
    if (!skippingToHeader_) ParseCommand(line, size);
    else HoldBack(false);
    return 0;
}

// The section that the current header names, opened when its first
// command (or the first line held back from it) arrives. A header that repeats the name before it goes on
// with that section; the names are compared once per header, not per command.
ScriptSection& CleanupScript::CurrentSection() {
    if (sectionNames.empty() || (headerSinceCommand_ && currentSectionName != sectionNames.back())) {
        // The section before is complete: its list gives back the room it
        // grew into. Sections of one script tend to be alike, so the new
        // one starts with room for as many commands.
        std::size_t room = 1;
        if (!sections.empty()) {
            sections.back().commands.shrink_to_fit();
            room = sections.back().commands.size();
        }
        sectionNames.push_back(currentSectionName);
        sections.emplace_back().commands.reserve(room);
    }
    headerSinceCommand_ = false;
    return sections.back();
}

// The line itself is kept after the tokens, as it is: a copy costs less
// than a second split, which only the log's echo needs, and only for the
// commands that run.
void CleanupScript::ParseCommand(const char* line, std::size_t size) {
    // Longer text cannot come from a line.
    if (size > kLineLimit) return;
    char* const text = tokenArena_.Room(PackedRoom(size) + size + 1);
    const PackedTokens packed = PackTokens<false>(line, size, text);
    if (packed.count == 0) {
        tokenArena_.Keep(0);
        return;
    }
    std::memcpy(text + packed.length, line, size);
    text[packed.length + size] = '\0';
    tokenArena_.Keep(packed.length + size + 1);
    CommandsOfCurrentSection().emplace_back().tokens.ReferWithLine(text, packed.length, packed.count);
}

std::vector<std::string> WrittenTokens(const TokenList& tokens) {
    const std::string_view line = tokens.Line();
    if (line.empty()) return tokens.ToStrings();
    std::string room(PackedRoom(line.size()), '\0');
    const PackedTokens packed = PackTokens<true>(line.data(), line.size(), &room[0]);
    std::vector<std::string> written;
    for (std::size_t at = 0; written.size() < packed.count; at = room.find('\0', at) + 1) {
        written.emplace_back(room.c_str() + at);
    }
    // Upper-casing keeps every byte in its place, so the two splits agree;
    // should they not, the tokens as stored are what ran.
    if (written.size() != tokens.size()) return tokens.ToStrings();
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i].size() != tokens[i].size()) return tokens.ToStrings();
    }
    return written;
}

void CleanupScript::AddToken(std::string token, int tokenNumber) {
    MakeUpperAnsi(token);
    std::vector<ScriptCommand>& commands = CommandsOfCurrentSection();
    if (tokenNumber == 0 || commands.empty()) commands.emplace_back();
    commands.back().tokens.push_back(std::move(token));
}

void ScriptTextParser::Feed(const char* data, std::size_t size) {
    chunk_ = data;
    chunkSize_ = size;
    splitter_.Feed(data, size, Take{*this});
    KeepLastLine();
}

void ScriptTextParser::Finish() {
    chunk_ = nullptr;
    chunkSize_ = 0;
    splitter_.Finish(Take{*this});
    KeepLastLine();
}

void ScriptTextParser::TakeLine(const ScriptLine& line) {
    std::size_t length = 0;
    const char* text = script_.TakeLine(line, length);
    if (text == nullptr) return;
    if (InChunk(text)) {
        lastLine_ = text;
        lastLength_ = length;
    } else {
        script_.currentLine.assign(text, length);
        lastLine_ = nullptr;
    }
    if (CleanupScript::IsSignificant(text, length)) script_.ParseLineText(text, length);
}

bool ScriptTextParser::InChunk(const char* text) const {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(text);
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(chunk_);
    return chunk_ != nullptr && at >= begin && at - begin <= chunkSize_;
}

void ScriptTextParser::KeepLastLine() {
    if (lastLine_ != nullptr) script_.currentLine.assign(lastLine_, lastLength_);
    lastLine_ = nullptr;
}

void CleanupScript::ParseText(const char* text, std::size_t size) {
    ScriptTextParser parser(*this);
    if (size > 0) parser.Feed(text, size);
    parser.Finish();
}

}  // namespace ovrin
