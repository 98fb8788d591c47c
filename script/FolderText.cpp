#include "script/FolderText.h"

#include "script/PathRules.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

bool IsSingle(const std::string& text, std::size_t pos) { return NextCharAnsi(text, pos) == pos + 1; }

// The next backslash from `from` on that is not the trail byte of a
// double-byte character; npos when there is none. `from` starts a character.
std::size_t FindBackslash(const std::string& text, std::size_t from) {
    for (std::size_t pos = from; pos < text.size(); pos = NextCharAnsi(text, pos)) {
        if (IsSingle(text, pos) && text[pos] == '\\') return pos;
    }
    return std::string::npos;
}

// "\\host\C$\x" is C:\x on that host; only this machine's folders can be
// protected, so any host's admin share is read as the local drive.
std::string AdminShareAsDrive(const std::string& path) {
    if (path.compare(0, 2, "\\\\") != 0) return path;
    const std::size_t shareStart = FindBackslash(path, 2);
    if (shareStart == std::string::npos || path.size() < shareStart + 3) return path;
    const char letter = path[shareStart + 1];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter || path[shareStart + 2] != '$') return path;
    const std::size_t rest = shareStart + 3;
    if (rest < path.size() && path[rest] != '\\') return path;
    return std::string(1, letter) + ":\\" + path.substr(rest < path.size() ? rest + 1 : rest);
}

// Doubled backslashes read as one (a share keeps its leading pair), none
// at the end.
std::string SingleBackslashes(const std::string& full) {
    std::string out;
    for (std::size_t pos = 0; pos < full.size(); pos = NextCharAnsi(full, pos)) {
        const bool backslash = IsSingle(full, pos) && full[pos] == '\\';
        if (backslash && pos > 1 && !out.empty() && out.back() == '\\') continue;
        out.append(full, pos, NextCharAnsi(full, pos) - pos);
    }
    while (out.size() > 2 && out.back() == '\\') out.pop_back();
    if (out.size() == 3 && out[1] == ':') out.pop_back();
    return out;
}

// A short name always holds '~'; any other component is already its own
// long name, letter case aside. (Windows 95 has no GetLongPathNameA, so
// the machine is asked one component at a time.)
std::string WithLongNames(const std::string& normal, const FolderNames& names) {
    std::string out = normal.substr(0, NormalRootLength(normal));
    std::size_t pos = out.size();
    while (pos < normal.size()) {
        std::size_t end = FindBackslash(normal, pos + 1);
        if (end == std::string::npos) end = normal.size();
        std::string component = normal.substr(pos + 1, end - pos - 1);
        if (component.find('~') != std::string::npos && component.find_first_of("*?") == std::string::npos) {
            const std::string longName = names.LongName(out, component);
            if (!longName.empty() && longName.find('?') == std::string::npos) component = longName;
        }
        out += "\\" + component;
        pos = end;
    }
    return out;
}

}  // namespace

std::string LongNormalPath(const std::string& path, const FolderNames& names) {
    const std::string full = names.FullPath(AdminShareAsDrive(WithBackslashes(path)));
    if (full.empty()) return std::string();
    return UpperCopy(WithLongNames(SingleBackslashes(full), names));
}

std::size_t NormalRootLength(const std::string& normal) {
    if (normal.compare(0, 2, "\\\\") != 0) return normal.size() >= 2 ? 2 : normal.size();
    const std::size_t server = FindBackslash(normal, 2);
    if (server == std::string::npos) return normal.size();
    const std::size_t share = FindBackslash(normal, server + 1);
    return share == std::string::npos ? normal.size() : share;
}

bool IsRootNormal(const std::string& normal) { return NormalRootLength(normal) >= normal.size(); }

std::string ParentNormal(const std::string& normal) {
    if (IsRootNormal(normal)) return std::string();
    const std::size_t root = NormalRootLength(normal);
    std::size_t cut = root;
    for (std::size_t pos = FindBackslash(normal, root); pos != std::string::npos; pos = FindBackslash(normal, pos + 1)) {
        cut = pos;
    }
    return normal.substr(0, cut);
}

}  // namespace ovrin
