/*
 * Writes paths and texts in the form the script reader takes back unchanged. WithPlaceholders
 * prepares a path, AppendToken then adds it to a command line with quotes where needed, and
 * CommentLine handles free text that need not be read back.
 */
#include "tools/cleanscript/DraftTokens.h"

#include "tools/cleanscript/SnapshotDiff.h"

namespace ovrin::cleanscript {

namespace {

constexpr std::size_t kLongestComment = 1000;

std::string DoubledAts(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '@') out += '@';
    }
    return out;
}

}  // namespace

std::string WithPlaceholders(const std::string& path, const std::vector<PlaceholderFolder>& folders) {
    const PlaceholderFolder* best = nullptr;
    for (const PlaceholderFolder& folder : folders) {
        // An unknown folder is empty and must match nothing.
        if (folder.folder.size() < 2 || !PathWithin(path, folder.folder)) continue;
        if (best == nullptr || folder.folder.size() > best->folder.size()) best = &folder;
    }
    if (best == nullptr) return DoubledAts(path);
    std::size_t length = best->folder.size();
    if (best->folder.back() == '\\') --length;
    return std::string(best->placeholder) + DoubledAts(path.substr(length));
}

bool AppendToken(std::string& line, const std::string& text, bool quote) {
    for (const char c : text) {
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
        if (c == ' ' || c == '#') quote = true;
    }
    // Without quotes an empty text would vanish and the later arguments would move up.
    if (text.empty()) quote = true;
    line += ' ';
    if (quote) line += '"';
    line += text;
    if (quote) line += '"';
    return true;
}

std::string CommentLine(const std::string& text) {
    std::string line = "# ";
    for (const char c : text) {
        // The dots come on top of the limit, so a line has at most 1,003 characters.
        if (line.size() >= kLongestComment) {
            line += "...";
            break;
        }
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    return line;
}

}  // namespace ovrin::cleanscript
