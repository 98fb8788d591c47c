#include "script/ProtectedKeys.h"

#include <vector>

#include "script/ScriptText.h"
#include "script/SystemSet.h"

namespace ovrin {

namespace {

using Components = std::vector<std::string>;

// What the system's own set (SystemSet.h) does not show: keys of the 95
// family and of NT 4 that Wine does not make, keys of a user's hive that a
// fresh one lacks, and whole classes of keys. "<CS>" stands for
// CurrentControlSet and every ControlSetNNN, "<ANY>" for any one name; "*"
// is the key of that name under Classes. Each key is protected with every
// key on its way from the hive's top: a key that holds a protected key is
// one.
const char* const kProtectedKeys[] = {
    "SOFTWARE\\CLASSES\\CLSID",
    "SOFTWARE\\CLASSES\\INTERFACE",
    "SOFTWARE\\CLASSES\\TYPELIB",
    "SOFTWARE\\CLASSES\\APPID",
    "SOFTWARE\\CLASSES\\*",
    "SOFTWARE\\CLASSES\\DIRECTORY",
    "SOFTWARE\\CLASSES\\DRIVE",
    "SOFTWARE\\CLASSES\\FOLDER",
    "SOFTWARE\\CLASSES\\ALLFILESYSTEMOBJECTS",
    "SOFTWARE\\CLASSES\\EXEFILE",
    "SOFTWARE\\CLASSES\\.EXE",
    "SOFTWARE\\CLASSES\\COMFILE",
    "SOFTWARE\\CLASSES\\BATFILE",
    "SOFTWARE\\CLASSES\\CMDFILE",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCE",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCEEX",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNSERVICES",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNSERVICESONCE",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\APP PATHS",
    "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\POLICIES",
    "SOFTWARE\\POLICIES",
    "SOFTWARE\\MICROSOFT\\CRYPTOGRAPHY",
    "SYSTEM\\<CS>\\CONTROL\\CLASS\\<ANY>",
    "SYSTEM\\<CS>\\HARDWARE PROFILES\\<ANY>",
    "SYSTEM\\<CS>\\CONTROL\\SESSION MANAGER\\KNOWNDLLS",
    "SYSTEM\\<CS>\\CONTROL\\SAFEBOOT",
    "HARDWARE",
    "SAM",
    "SECURITY",
    "CONFIG\\<ANY>",  // the 95 family's hardware profiles
    "ENUM",           // the 95 family's device tree
    "NETWORK",
};

// Keys that hold a second view of a hive: what lies below them is checked
// again as if it lay below the replacement.
struct NestedView {
    const char* prefix;
    const char* replacement;
};

const NestedView kNestedViews[] = {
    {"SYSTEM\\<CS>\\HARDWARE PROFILES\\<ANY>", ""},
    {"CONFIG\\<ANY>", ""},
    {"SOFTWARE\\WOW6432NODE", "SOFTWARE"},
    {"SOFTWARE\\CLASSES\\WOW6432NODE", "SOFTWARE\\CLASSES"},
};

const char* const kCurrentProfile = "SYSTEM\\CURRENTCONTROLSET\\HARDWARE PROFILES\\CURRENT";
const char* const kClasses = "SOFTWARE\\CLASSES";

Components Split(const std::string& path) {
    Components parts;
    std::string part;
    for (std::size_t pos = 0; pos < path.size();) {
        const std::size_t next = NextCharAnsi(path, pos);
        if (next == pos + 1 && path[pos] == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part.append(path, pos, next - pos);
        }
        pos = next;
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

Components Join(const Components& head, const Components& tail, std::size_t from) {
    Components joined = head;
    joined.insert(joined.end(), tail.begin() + static_cast<std::ptrdiff_t>(from), tail.end());
    return joined;
}

bool IsControlSet(const std::string& name) {
    if (name == "CURRENTCONTROLSET") return true;
    if (name.size() != 13 || name.compare(0, 10, "CONTROLSET") != 0) return false;
    for (std::size_t i = 10; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

bool Matches(const std::string& pattern, const std::string& name) {
    if (pattern == "<ANY>") return true;
    if (pattern == "<CS>") return IsControlSet(name);
    return pattern == name;
}

// True when `path` is the start of `pattern` (or all of it).
bool Leads(const Components& path, const Components& pattern) {
    if (path.size() > pattern.size()) return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!Matches(pattern[i], path[i])) return false;
    }
    return true;
}

std::string Joined(const Components& path) {
    std::string text;
    for (const std::string& part : path) {
        if (!text.empty()) text += '\\';
        text += part;
    }
    return text;
}

// A key path as seen from the top of the hive it lies in.
struct HiveView {
    SystemHive hive;
    Components path;
};

// The keys of the hand list, which fresh systems made here do not show
// (the 95 family's and NT 4's own, and whole classes of keys), or the
// system's own set.
bool IsProtectedInHive(const HiveView& view) {
    if (view.path.empty()) return true;  // the top of a hive
    for (const char* key : kProtectedKeys) {
        if (Leads(view.path, Split(key))) return true;
    }
    return HoldsSystemKey(view.hive, Joined(view.path));
}

// The path as seen from the top of each hive it lies in: a root may be a
// view of another (HKEY_CLASSES_ROOT, of the machine's classes and of the
// user's), or a hive of several (HKEY_USERS).
std::vector<HiveView> HiveViews(RootKey root, const Components& path) {
    const SystemHive machine = SystemHive::Machine;
    const SystemHive user = SystemHive::User;
    switch (root) {
    case RootKey::LocalMachine: return {{machine, path}};
    case RootKey::CurrentUser: return {{user, path}};
    case RootKey::ClassesRoot: return {{machine, Join(Split(kClasses), path, 0)}, {user, Join(Split(kClasses), path, 0)}};
    case RootKey::CurrentConfig: return {{machine, path}, {machine, Join(Split(kCurrentProfile), path, 0)}};
    case RootKey::Users: {
        if (path.empty()) return {{user, path}};
        const std::string& hive = path[0];
        const bool classes = hive.size() >= 8 && hive.compare(hive.size() - 8, 8, "_CLASSES") == 0;
        return {{user, Join(classes ? Split(kClasses) : Components(), path, 1)}};
    }
    case RootKey::None: break;
    }
    return {};
}

// Adds the second views of every view, and theirs in turn; each is shorter
// than the one it comes from, so the list ends.
void AddNestedViews(std::vector<HiveView>& views) {
    for (std::size_t i = 0; i < views.size(); ++i) {
        for (const NestedView& nested : kNestedViews) {
            const Components prefix = Split(nested.prefix);
            const Components& path = views[i].path;
            if (path.size() < prefix.size()) continue;
            const Components head(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
            if (!Leads(head, prefix)) continue;
            views.push_back({views[i].hive, Join(Split(nested.replacement), path, prefix.size())});
        }
    }
}

std::vector<HiveView> AllViews(RootKey root, const std::string& cleanPath) {
    std::vector<HiveView> views = HiveViews(root, Split(UpperCopy(cleanPath)));
    AddNestedViews(views);
    return views;
}

}  // namespace

std::vector<std::string> KeyPathComponents(const std::string& path) { return Split(path); }

// The registry's ANSI calls read a path up to its first NUL, so what lies
// after one is never part of the key they reach, and never judged.
std::string CleanKeyPath(const std::string& path) {
    std::string clean;
    for (const std::string& part : Split(path.substr(0, path.find('\0')))) {
        if (!clean.empty()) clean += '\\';
        clean += part;
    }
    return clean;
}

KeyRefusal RefuseKeyTree(RootKey root, const std::string& cleanPath) {
    const KeyRefusal valueRefusal = RefuseValueKey(root, cleanPath);
    if (valueRefusal != KeyRefusal::None) return valueRefusal;
    for (const HiveView& view : AllViews(root, cleanPath)) {
        if (IsProtectedInHive(view)) return KeyRefusal::Protected;
    }
    return KeyRefusal::None;
}

KeyRefusal RefuseValueDeletion(RootKey root, const std::string& cleanPath, const std::string& name) {
    const KeyRefusal keyRefusal = RefuseValueKey(root, cleanPath);
    if (keyRefusal != KeyRefusal::None) return keyRefusal;
    const std::string upperName = UpperCopy(name.substr(0, name.find('\0')));
    for (const HiveView& view : AllViews(root, cleanPath)) {
        if (IsSystemValue(view.hive, Joined(view.path), upperName)) return KeyRefusal::SystemValue;
    }
    return KeyRefusal::None;
}

KeyRefusal RefuseValueKey(RootKey root, const std::string& cleanPath) {
    if (root == RootKey::None) return KeyRefusal::NoRoot;
    if (Split(cleanPath).empty()) return KeyRefusal::RootKey;
    return KeyRefusal::None;
}

const char* DescribeRefusal(KeyRefusal refusal) {
    switch (refusal) {
    case KeyRefusal::None: return "a key below the protected ones";
    case KeyRefusal::NoRoot: return "no root key named before it";
    case KeyRefusal::RootKey: return "the root key itself";
    case KeyRefusal::Protected: return "a protected registry key, or one that holds a protected key";
    case KeyRefusal::SystemValue: return "a value of the system's own";
    }
    return "";
}

}  // namespace ovrin
