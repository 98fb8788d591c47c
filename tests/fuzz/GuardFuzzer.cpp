// Arbitrary text through the file guard and the registry guard, each
// judged against an oracle of its own that knows how Windows reads a name:
// a folder path the guard lets a folder action remove never names a
// protected folder or one that holds one, and a key the guard lets a key
// command delete is never a protected key or one that holds one.
//
// The oracle shares no code with the guards. It resolves a path as the
// system does (letter case, '/' and '\', doubled separators, "." and "..",
// trailing dots and blanks, the \\?\, \\.\ and \??\ prefixes, UNC and
// admin-share forms, short names, a relative path against the working
// folder) on a model machine, whose answers the guard gets through
// FolderNames as it gets the real machine's.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/CleanupActions.h"
#include "script/FolderText.h"
#include "script/PathRules.h"
#include "script/ProtectedFolderSet.h"
#include "script/ProtectedKeys.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Folded(std::string text) {
    for (char& c : text) c = FoldAscii(c);
    return text;
}

bool SameName(const std::string& a, const std::string& b) { return Folded(a) == Folded(b); }

// ---- The model machine: what is protected, and its short names. ----

const char* const kProtectedFolders[] = {
    "C:\\WINDOWS",
    "C:\\WINDOWS\\SYSTEM32",
    "C:\\Program Files",
    "C:\\Program Files\\Common Files",
    "C:\\Documents and Settings\\All Users\\Desktop",
    "C:\\users\\Public",
    "D:\\Temp",
    "\\\\SERVER\\Public\\Profiles",
};

// A short name in a folder and the long name it stands for.
struct ShortName {
    const char* folder;
    const char* shortName;
    const char* longName;
};

const ShortName kShortNames[] = {
    {"C:", "PROGRA~1", "Program Files"},
    {"C:", "PROGRA~2", "Program Data Old"},  // not protected
    {"C:\\Program Files", "COMMON~1", "Common Files"},
    {"C:", "DOCUME~1", "Documents and Settings"},
    {"C:\\Documents and Settings", "ALLUSE~1", "All Users"},
    {"C:\\Documents and Settings\\All Users", "DESKTO~1", "Desktop"},
    {"\\\\SERVER\\Public", "PROFIL~1", "Profiles"},
};

const char kWorkingFolder[] = "C:\\Work\\Here";

// A path as the oracle reads it: its root ("C:" or "\\SERVER\SHARE") and
// its components, with ".." and "." applied.
struct Resolved {
    bool valid = false;
    std::string root;
    std::vector<std::string> parts;
};

std::vector<std::string> SplitAtSeparators(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '\\' || c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The system drops trailing dots and blanks of a name; "." and ".." are
// steps, not names.
void Step(std::vector<std::string>& parts, std::string part) {
    if (part == "..") {
        if (!parts.empty()) parts.pop_back();
        return;
    }
    if (part.empty() || part == ".") return;
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
    if (part.empty()) return;  // "..." and the like: nothing
    parts.push_back(part);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasDevicePrefix(const std::string& text) {
    for (const char* prefix : {"\\\\?\\", "//?/", "\\\\.\\", "//./", "\\??\\", "/??/"}) {
        if (text.compare(0, 4, prefix) == 0) return true;
    }
    return false;
}

// As GetFullPathNameA makes a path full (`identity` clear), or, with
// `identity` set, which folder the system reaches through it: the device
// prefixes dropped and an admin share read as the drive.
Resolved Resolve(std::string text, bool identity) {
    Resolved out;
    if (HasDevicePrefix(text)) {
        if (!identity) {
            out.valid = true;
            out.root = text;  // made full as it stands
            return out;
        }
        text.erase(0, 4);
        if (Folded(text.substr(0, 4)) == "UNC\\" || Folded(text.substr(0, 4)) == "UNC/") {
            text = "\\\\" + text.substr(4);
        }
    }
    std::vector<std::string> parts;
    std::size_t first = 0;
    const bool unc = text.size() >= 2 && (text[0] == '\\' || text[0] == '/') && (text[1] == '\\' || text[1] == '/');
    if (unc) {
        std::vector<std::string> all = SplitAtSeparators(text.substr(2));
        if (all.size() < 2 || all[0].empty() || all[1].empty()) return out;
        // An admin share of any host is taken for the drive of this one.
        if (identity && all[1].size() == 2 && IsLetter(all[1][0]) && all[1][1] == '$') {
            out.root = std::string(1, all[1][0]) + ":";
        } else {
            out.root = "\\\\" + all[0] + "\\" + all[1];
        }
        parts.assign(all.begin() + 2, all.end());
    } else if (text.size() >= 2 && IsLetter(text[0]) && text[1] == ':') {
        out.root = std::string(1, text[0]) + ":";
        const bool rooted = text.size() >= 3 && (text[2] == '\\' || text[2] == '/');
        if (!rooted && FoldAscii(text[0]) == 'C') {
            parts = SplitAtSeparators(std::string(kWorkingFolder + 3));
        }
        first = rooted ? 3 : 2;
        std::vector<std::string> rest = SplitAtSeparators(text.substr(first));
        parts.insert(parts.end(), rest.begin(), rest.end());
    } else {
        out.root = "C:";
        const bool rooted = !text.empty() && (text[0] == '\\' || text[0] == '/');
        if (!rooted) parts = SplitAtSeparators(std::string(kWorkingFolder + 3));
        std::vector<std::string> rest = SplitAtSeparators(text);
        parts.insert(parts.end(), rest.begin(), rest.end());
    }
    for (const std::string& part : parts) Step(out.parts, part);
    out.valid = true;
    return out;
}

std::string Joined(const Resolved& path, std::size_t count) {
    std::string text = path.root;
    for (std::size_t i = 0; i < count && i < path.parts.size(); ++i) text += "\\" + path.parts[i];
    return text;
}

// Every short name the model knows, turned into its long name, case folded.
Resolved WithLongNames(Resolved path) {
    for (std::size_t i = 0; i < path.parts.size(); ++i) {
        const std::string folder = Joined(path, i);
        for (const ShortName& name : kShortNames) {
            if (SameName(folder, name.folder) && SameName(path.parts[i], name.shortName)) {
                path.parts[i] = name.longName;
            }
        }
    }
    path.root = Folded(path.root);
    for (std::string& part : path.parts) part = Folded(part);
    return path;
}

// Whether `path` is a protected folder or lies above one (a root included).
bool NamesProtected(const std::string& text) {
    const Resolved path = WithLongNames(Resolve(text, true));
    if (!path.valid) return false;
    for (const char* folder : kProtectedFolders) {
        const Resolved guarded = WithLongNames(Resolve(folder, true));
        if (guarded.root != path.root || path.parts.size() > guarded.parts.size()) continue;
        bool above = true;
        for (std::size_t i = 0; i < path.parts.size(); ++i) above = above && path.parts[i] == guarded.parts[i];
        if (above) return true;
    }
    return false;
}

// The model machine's answers, for the guard.
class ModelNames : public ovrin::FolderNames {
public:
    std::string FullPath(const std::string& path) const override {
        const Resolved resolved = Resolve(path, false);
        if (!resolved.valid) return std::string();
        if (resolved.parts.empty() && resolved.root.size() > 2) return resolved.root;
        std::string full = Joined(resolved, resolved.parts.size());
        return full.size() == 2 ? full + "\\" : full;
    }

    std::string LongName(const std::string& folder, const std::string& component) const override {
        for (const ShortName& name : kShortNames) {
            if (SameName(folder, name.folder) && SameName(component, name.shortName)) return name.longName;
        }
        return std::string();
    }
};

class ModelProtectedSet : public ovrin::ProtectedFolderSet {
public:
    ModelProtectedSet() : ProtectedFolderSet(names_) {
        for (const char* folder : kProtectedFolders) Add(folder);
    }

private:
    ModelNames names_;
};

// As PathGuard::RemovableFolder decides.
bool FileGuardAccepts(const std::string& text) {
    static const ModelProtectedSet set;
    return ovrin::RefusePath(text) == ovrin::PathRefusal::None && !set.Holds(ovrin::TidyPath(text));
}

// ---- The registry: protected keys by root, written out one by one. ----
//
// Which keys are protected is the guard's rule (a key below a protected one
// may be a product's own, as a CLSID below Classes\CLSID is); how a key
// path reaches them is the oracle's own.

struct ProtectedKey {
    ovrin::RootKey root;
    const char* path;
};

const ProtectedKey kProtectedKeys[] = {
    {ovrin::RootKey::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"},
    {ovrin::RootKey::LocalMachine, "SOFTWARE\\Classes\\CLSID"},
    {ovrin::RootKey::LocalMachine, "SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
    {ovrin::RootKey::LocalMachine, "SYSTEM\\CurrentControlSet\\Services"},
    {ovrin::RootKey::LocalMachine, "SYSTEM\\ControlSet001\\Enum"},
    {ovrin::RootKey::LocalMachine, "SYSTEM\\ControlSet002\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}"},
    {ovrin::RootKey::LocalMachine, "HARDWARE"},
    {ovrin::RootKey::LocalMachine, "SAM"},
    {ovrin::RootKey::CurrentUser, "Control Panel"},
    {ovrin::RootKey::CurrentUser, "Environment"},
    {ovrin::RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce"},
    {ovrin::RootKey::CurrentUser, "Software\\Classes\\Interface"},
    {ovrin::RootKey::ClassesRoot, "CLSID"},
    {ovrin::RootKey::ClassesRoot, "*"},
    {ovrin::RootKey::ClassesRoot, "Wow6432Node\\TypeLib"},
    {ovrin::RootKey::Users, ".DEFAULT\\Control Panel"},
    {ovrin::RootKey::Users, "S-1-5-21-1-2-3-1000\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
    {ovrin::RootKey::Users, "S-1-5-21-1-2-3-1000_Classes\\CLSID"},
    {ovrin::RootKey::CurrentConfig, "System\\CurrentControlSet\\Services"},
};

const ovrin::RootKey kRoots[] = {ovrin::RootKey::LocalMachine, ovrin::RootKey::CurrentUser,
                                 ovrin::RootKey::ClassesRoot, ovrin::RootKey::Users,
                                 ovrin::RootKey::CurrentConfig};

// The names of a key path as the registry calls read it: the text ends at
// its first NUL, '\' separates, empty names are no step, case is folded.
std::vector<std::string> KeyNames(const std::string& text) {
    std::vector<std::string> names;
    std::string name;
    for (char c : text.substr(0, text.find('\0'))) {
        if (c == '\\') {
            if (!name.empty()) names.push_back(Folded(name));
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty()) names.push_back(Folded(name));
    return names;
}

bool KeyIsOrHoldsProtected(ovrin::RootKey root, const std::string& text) {
    const std::vector<std::string> names = KeyNames(text);
    if (names.empty()) return true;  // the root key itself
    for (const ProtectedKey& key : kProtectedKeys) {
        if (key.root != root) continue;
        const std::vector<std::string> guarded = KeyNames(key.path);
        if (names.size() > guarded.size()) continue;
        bool above = true;
        for (std::size_t i = 0; i < names.size(); ++i) above = above && names[i] == guarded[i];
        if (above) return true;
    }
    return false;
}

// As GuardKeyTree decides.
bool KeyGuardAccepts(ovrin::RootKey root, const std::string& text) {
    return ovrin::RefuseKeyTree(root, ovrin::CleanKeyPath(text)) == ovrin::KeyRefusal::None;
}

// The oracle's own sense, checked once: each of its protected spellings is
// one, so a guard that accepted none of them could not pass by chance.
void CheckOracles() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    for (const char* folder : kProtectedFolders) {
        if (!NamesProtected(folder)) Fail("the oracle misses a protected folder", folder);
        if (FileGuardAccepts(folder)) Fail("the file guard accepts a protected folder", folder);
    }
    for (const ProtectedKey& key : kProtectedKeys) {
        if (!KeyIsOrHoldsProtected(key.root, key.path)) Fail("the oracle misses a protected key", key.path);
    }
    if (NamesProtected("C:\\Program Files\\Ovrin") || !FileGuardAccepts("C:\\Program Files\\Ovrin")) {
        Fail("a product's folder is not removable", "C:\\Program Files\\Ovrin");
    }
}

// ---- Spellings built from pieces, besides the raw text. ----
//
// Random bytes seldom spell "\\host\C$\PROGRA~1" by chance; each byte of
// the input also picks a piece (its low six bits), lower-cased (0x40) and
// followed by a separator (0x80).

const char* const kPathPieces[] = {
    "\\", "/", "\\\\", "\\\\?\\", "\\\\.\\", "\\??\\", "UNC", "C:", "D:", "C$", "d$", "host",
    "SERVER", "Public", ".", "..", " ", "...", "WINDOWS", "SYSTEM32", "Program Files", "PROGRA~1",
    "PROGRA~2", "Common Files", "COMMON~1", "Documents and Settings", "DOCUME~1", "All Users",
    "ALLUSE~1", "Desktop", "DESKTO~1", "users", "Profiles", "PROFIL~1", "Temp", "Work", "Here", "Ovrin",
    "x", "~1",
};

const char* const kKeyPieces[] = {
    "\\", "\\\\", "/", " ", "SOFTWARE", "Classes", "Microsoft", "Windows", "CurrentVersion", "Run",
    "RunOnce", "Uninstall", "Wow6432Node", "CLSID", "Interface", "TypeLib", "*", "SYSTEM",
    "CurrentControlSet", "ControlSet001", "ControlSet002", "Control", "Class",
    "{4D36E972-E325-11CE-BFC1-08002BE10318}", "Services", "Enum", "HARDWARE", "DESCRIPTION", "SAM",
    "Control Panel", "Desktop", "Environment", ".DEFAULT", "S-1-5-21-1-2-3-1000", "_Classes",
    "Hardware Profiles", "Current", "Ovrin", "x",
};

template <std::size_t N>
std::string Spelled(const std::uint8_t* data, std::size_t size, const char* const (&pieces)[N]) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        std::string piece = pieces[(data[i] & 0x3F) % N];
        if ((data[i] & 0x40) != 0) {
            for (char& c : piece) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
        text += piece;
        if ((data[i] & 0x80) != 0) text += '\\';
    }
    return text;
}

void CheckPath(const std::string& text) {
    if (FileGuardAccepts(text) && NamesProtected(text)) Fail("the file guard accepts a protected folder", text);
}

void CheckKey(ovrin::RootKey root, const std::string& text) {
    if (KeyGuardAccepts(root, text) && KeyIsOrHoldsProtected(root, text)) {
        Fail("the registry guard accepts a protected key", text);
    }
}

}  // namespace

// The raw text is a path, and after its first byte (which picks the root
// key) a key path; the same bytes spelled from pieces are another of each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckOracles();
    CheckPath(std::string(reinterpret_cast<const char*>(data), size));
    CheckPath(Spelled(data, size, kPathPieces));
    if (size == 0) return 0;
    const ovrin::RootKey root = kRoots[data[0] % (sizeof kRoots / sizeof kRoots[0])];
    CheckKey(root, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    CheckKey(root, Spelled(data + 1, size - 1, kKeyPieces));
    return 0;
}
