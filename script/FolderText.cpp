#include "script/FolderText.h"

#include "script/AdminShare.h"
#include "script/PathRules.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

bool IsSingle(const std::string& text, std::size_t pos) { return NextCharAnsi(text, pos) == pos + 1; }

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
        std::size_t end = FindBackslashAnsi(normal, pos + 1);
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
    const std::size_t server = FindBackslashAnsi(normal, 2);
    if (server == std::string::npos) return normal.size();
    const std::size_t share = FindBackslashAnsi(normal, server + 1);
    return share == std::string::npos ? normal.size() : share;
}

bool IsRootNormal(const std::string& normal) { return NormalRootLength(normal) >= normal.size(); }

std::string ParentNormal(const std::string& normal) {
    if (IsRootNormal(normal)) return std::string();
    const std::size_t root = NormalRootLength(normal);
    std::size_t cut = root;
    for (std::size_t pos = FindBackslashAnsi(normal, root); pos != std::string::npos; pos = FindBackslashAnsi(normal, pos + 1)) {
        cut = pos;
    }
    return normal.substr(0, cut);
}

}  // namespace ovrin
