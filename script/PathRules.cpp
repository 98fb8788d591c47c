#include "script/PathRules.h"

#include <vector>

#include "script/ScriptText.h"
#include "script/UnsetPlaceholders.h"

namespace ovrin {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Splits at backslashes, stepping over double-byte characters.
std::vector<std::string> Components(const std::string& text) {
    std::vector<std::string> parts(1);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t next = NextCharAnsi(text, pos);
        if (next == pos + 1 && text[pos] == '\\') {
            parts.emplace_back();
        } else {
            parts.back().append(text, pos, next - pos);
        }
        pos = next;
    }
    return parts;
}

bool HasBadCharacter(const std::string& text, std::size_t from) {
    for (std::size_t pos = from; pos < text.size(); pos = NextCharAnsi(text, pos)) {
        if (NextCharAnsi(text, pos) != pos + 1) continue;
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x20) return true;
        switch (c) {
        case '*': case '?': case '"': case '<': case '>': case '|': case ':': return true;
        default: break;
        }
    }
    return false;
}

bool IsDotsAndBlanks(const std::string& part) {
    for (char c : part) {
        if (c != '.' && c != ' ') return false;
    }
    return true;
}

bool SameUpper(const std::string& text, const char* upper) {
    if (text.size() != std::char_traits<char>::length(upper)) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != upper[i]) return false;
    }
    return true;
}

// The components after the root, or the refusal the root itself earns.
PathRefusal SplitRoot(const std::string& path, std::vector<std::string>& rest) {
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
        if (HasBadCharacter(path, 3)) return PathRefusal::BadCharacter;
        rest = Components(path.substr(3));
        return PathRefusal::None;
    }
    if (StartsWith(path, "\\\\")) {
        if (HasBadCharacter(path, 2)) return PathRefusal::BadCharacter;
        std::vector<std::string> parts = Components(path.substr(2));
        if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) return PathRefusal::Relative;
        if (IsDotsAndBlanks(parts[0]) || IsDotsAndBlanks(parts[1])) return PathRefusal::DotComponent;
        rest.assign(parts.begin() + 2, parts.end());
        return PathRefusal::None;
    }
    return PathRefusal::Relative;
}

}  // namespace

std::string WithBackslashes(std::string path) {
    for (std::size_t pos = 0; pos < path.size(); pos = NextCharAnsi(path, pos)) {
        if (path[pos] == '/' && NextCharAnsi(path, pos) == pos + 1) path[pos] = '\\';
    }
    return path;
}

std::string TidyPath(const std::string& path) {
    const std::string slashed = WithBackslashes(path);
    std::size_t keep = 0;
    for (std::size_t pos = 0; pos < slashed.size(); pos = NextCharAnsi(slashed, pos)) {
        const bool single = NextCharAnsi(slashed, pos) == pos + 1;
        if (!(single && slashed[pos] == '\\')) keep = NextCharAnsi(slashed, pos);
    }
    return slashed.substr(0, keep);
}

bool IsDeviceName(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CLOCK$"}) {
        if (SameUpper(base, device)) return true;
    }
    if (base.size() != 4 || base[3] < '1' || base[3] > '9') return false;
    return SameUpper(base.substr(0, 3), "COM") || SameUpper(base.substr(0, 3), "LPT");
}

PathRefusal RefusePath(const std::string& original) {
    if (original.empty()) return PathRefusal::Empty;
    const std::string path = WithBackslashes(original);
    if (HoldsUnsetPlaceholder(path)) return PathRefusal::UnsetPlaceholder;
    if (StartsWith(path, "\\\\?\\") || StartsWith(path, "\\\\.\\") || StartsWith(path, "\\??\\")) {
        return PathRefusal::DeviceForm;
    }
    std::vector<std::string> rest;
    const PathRefusal root = SplitRoot(path, rest);
    if (root != PathRefusal::None) return root;
    while (!rest.empty() && rest.back().empty()) rest.pop_back();  // trailing backslashes
    if (rest.empty()) return PathRefusal::Root;
    for (const std::string& part : rest) {
        if (part.empty()) continue;  // a doubled backslash reads as one
        if (IsDotsAndBlanks(part)) return PathRefusal::DotComponent;
        const char last = part.back();
        if (last == '.' || last == ' ') return PathRefusal::TrailingDotOrSpace;
        if (IsDeviceName(part)) return PathRefusal::DeviceName;
    }
    return PathRefusal::None;
}

FileNameRefusal RefuseFileName(const std::string& name) {
    if (name.empty()) return FileNameRefusal::Empty;
    if (IsDotsAndBlanks(name)) return FileNameRefusal::DotName;
    for (std::size_t pos = 0; pos < name.size(); pos = NextCharAnsi(name, pos)) {
        if (NextCharAnsi(name, pos) != pos + 1) continue;
        const char c = name[pos];
        if (c == '*' || c == '?') return FileNameRefusal::Wildcard;
        if (c == '\\' || c == '/' || c == ':') return FileNameRefusal::Separator;
    }
    if (IsDeviceName(name)) return FileNameRefusal::DeviceName;
    return FileNameRefusal::None;
}

const char* DescribeRefusal(PathRefusal refusal) {
    switch (refusal) {
    case PathRefusal::None: return "a plain absolute path";
    case PathRefusal::Empty: return "an empty path";
    case PathRefusal::UnsetPlaceholder: return "a placeholder whose folder is not known";
    case PathRefusal::DeviceForm: return "a device or namespace path";
    case PathRefusal::Relative: return "a relative path";
    case PathRefusal::Root: return "a drive or share root";
    case PathRefusal::DotComponent: return "a '.' or '..' component";
    case PathRefusal::TrailingDotOrSpace: return "a component ending in a dot or blank";
    case PathRefusal::BadCharacter: return "a wildcard or a character no file name may hold";
    case PathRefusal::DeviceName: return "a device's name, which the system reads as the device, not a file";
    }
    return "";
}

const char* DescribeRefusal(FileNameRefusal refusal) {
    switch (refusal) {
    case FileNameRefusal::None: return "a plain file name";
    case FileNameRefusal::Empty: return "an empty file name";
    case FileNameRefusal::Wildcard: return "a wildcard in the file name";
    case FileNameRefusal::Separator: return "a path separator in the file name";
    case FileNameRefusal::DotName: return "a '.' or '..' file name";
    case FileNameRefusal::DeviceName: return "a device's name, which the system reads as the device, not a file";
    }
    return "";
}

}  // namespace ovrin
