/*
 * Adds lines to the rename section of an INI file by editing its text as a whole. AddRenameLines
 * reads the file, has WithRenameLines build the new text in memory, and only then opens the file
 * for writing, so a failed read leaves it untouched. Lines are handled as offsets into the
 * original text, which lets everything around the insertion be copied unchanged.
 */
#include "actions/WininitFile.h"

#include <windows.h>

#include "script/ScriptText.h"

namespace ovrin {

namespace {

const char kNewLine[] = "\r\n";

struct Line {
    std::size_t begin;
    std::size_t end;   // before the line break
    std::size_t next;  // after it
};

std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t lf = text.find('\n', begin);
        const std::size_t next = lf == std::string::npos ? text.size() : lf + 1;
        std::size_t end = lf == std::string::npos ? text.size() : lf;
        // A CR before the LF belongs to the break: in "a\r\nb" the first line has begin 0, end 1
        // and next 3, the second 3, 4 and 4.
        if (end > begin && text[end - 1] == '\r') --end;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
}

std::string Trimmed(const std::string& text, const Line& line) {
    std::string piece = text.substr(line.begin, line.end - line.begin);
    TrimLeft(piece);
    TrimRight(piece);
    return piece;
}

bool IsHeader(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == '['; }

bool IsRenameHeader(const std::string& trimmed) {
    const std::size_t close = trimmed.find(']');
    if (!IsHeader(trimmed) || close == std::string::npos) return false;
    std::string name = trimmed.substr(1, close - 1);
    TrimLeft(name);
    TrimRight(name);
    return UpperCopy(name) == "RENAME";
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + kNewLine;
    return out;
}

bool ReadWhole(const std::string& path, std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A missing file counts as read and leaves the text as it was, empty, so the caller goes on to
    // create it; any other error stops the update.
    if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    const DWORD size = GetFileSize(file, nullptr);
    bool read = size != INVALID_FILE_SIZE;
    if (read) {
        text.assign(size, '\0');
        DWORD got = 0;
        read = size == 0 || (ReadFile(file, &text[0], size, &got, nullptr) && got == size);
    }
    CloseHandle(file);
    return read;
}

}  // namespace

std::string WithRenameLines(const std::string& text, const std::vector<std::string>& lines) {
    const std::vector<Line> all = SplitLines(text);
    std::size_t section = all.size();
    for (std::size_t i = 0; i < all.size() && section == all.size(); ++i) {
        if (IsRenameHeader(Trimmed(text, all[i]))) section = i;
    }
    // An index equal to the line count means that no rename header was found.
    if (section == all.size()) {
        const bool endsOpen = !text.empty() && text.back() != '\n';
        return text + (endsOpen ? kNewLine : "") + "[rename]" + kNewLine + Joined(lines);
    }
    std::size_t last = section;  // the section's last line that is not blank
    for (std::size_t i = section + 1; i < all.size(); ++i) {
        const std::string trimmed = Trimmed(text, all[i]);
        if (IsHeader(trimmed)) break;
        if (!trimmed.empty()) last = i;
    }
    const Line& after = all[last];
    // A line break puts next at least one past end, so the two are equal only without one; the
    // added text must then supply it, or it would run on from that line.
    const bool endsOpen = after.next == after.end;  // the file's last line, without a break
    // With "[rename]\r\nNUL=A\r\n\r\n[x]" the new lines go in at offset 17, after NUL=A and before
    // the blank line.
    return text.substr(0, after.next) + (endsOpen ? kNewLine : "") + Joined(lines) + text.substr(after.next);
}

bool AddRenameLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    if (!ReadWhole(path, text)) return false;
    const std::string updated = WithRenameLines(text, lines);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool done = WriteFile(file, updated.data(), static_cast<DWORD>(updated.size()), &written, nullptr) &&
                written == updated.size();
    // OPEN_ALWAYS keeps the old contents, so the file is cut where the write ended.
    done = SetEndOfFile(file) && done;
    CloseHandle(file);
    return done;
}

}  // namespace ovrin
