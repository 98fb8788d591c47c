/*
 * Recognizes Windows Installer's registry keys, cached packages and uninstall entries, and turns a
 * product code into its packed form. Input is upper-cased and then held against upper-case text or
 * patterns, so letter case in a snapshot does not matter. Nothing is kept between calls, so they
 * may come in any order.
 */
#include "tools/cleanscript/DraftInstaller.h"

#include "script/ScriptText.h"
#include "tools/cleanscript/NoiseList.h"
#include "tools/cleanscript/SnapshotDiff.h"

namespace ovrin::cleanscript::drafting {

namespace {


// '*' stands for one name: a record kind, a user's SID.
const char* const kInstallerTrees[] = {
    "HKEY_CLASSES_ROOT\\INSTALLER",
    "HKEY_CLASSES_ROOT\\INSTALLER\\*",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES\\INSTALLER",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES\\INSTALLER\\*",
    "HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\INSTALLER",
    "HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\INSTALLER\\*",
    "HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\INSTALLER",
    "HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\INSTALLER\\*",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\INSTALLER",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\INSTALLER\\*",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\INSTALLER\\USERDATA\\*",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\INSTALLER\\USERDATA\\*\\*",
};

// These lie one level below the trees above, so no key matches both tables: INSTALLER\COMPONENTS
// is a tree, INSTALLER\COMPONENTS\X a component key.
const char* const kComponentKeys[] = {
    "HKEY_CLASSES_ROOT\\INSTALLER\\COMPONENTS\\*",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES\\INSTALLER\\COMPONENTS\\*",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\INSTALLER\\USERDATA\\*\\COMPONENTS\\*",
};

const char* const kCachedKinds[] = {"\\INSTALLER\\*.MSI", "\\INSTALLER\\*.MSP", "\\INSTALLER\\*.MST"};

// The text must come in upper case already, as the patterns are.
template <std::size_t N>
bool MatchesOne(const char* const (&patterns)[N], const std::string& upper) {
    for (const char* pattern : patterns) {
        if (MatchesWithinNames(pattern, upper.c_str())) return true;
    }
    return false;
}

// Lower-case digits fail, so PackedCode upper-cases the code before it asks.
bool IsHex(const std::string& text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

std::string Reversed(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

}  // namespace

bool IsInstallerTree(const std::string& key) { return MatchesOne(kInstallerTrees, UpperCopy(key)); }

bool IsComponentKey(const std::string& key) { return MatchesOne(kComponentKeys, UpperCopy(key)); }

bool IsCachedPackage(const std::string& path, const std::string& windowsFolder) {
    // With no folder the pattern would begin at \INSTALLER and name no drive.
    if (windowsFolder.empty()) return false;
    const std::string upper = UpperCopy(path);
    for (const char* kind : kCachedKinds) {
        if (MatchesWithinNames((UpperCopy(windowsFolder) + kind).c_str(), upper.c_str())) return true;
    }
    return false;
}

// The first three groups are written backwards, the last two byte by byte
// with their two digits swapped.
std::string PackedCode(const std::string& code) {
    const std::string upper = UpperCopy(code);
    // The length comes first, so that the fixed positions exist when they are read: 38 is 32
    // digits, four dashes and two braces.
    if (upper.size() != 38 || upper.front() != '{' || upper.back() != '}' || upper[9] != '-' || upper[14] != '-' ||
        upper[19] != '-' || upper[24] != '-') {
        return std::string();
    }
    const std::string groups[] = {upper.substr(1, 8), upper.substr(10, 4), upper.substr(15, 4),
                                  upper.substr(20, 4) + upper.substr(25, 12)};
    for (const std::string& group : groups) {
        if (!IsHex(group)) return std::string();
    }
    std::string packed = Reversed(groups[0]) + Reversed(groups[1]) + Reversed(groups[2]);
    // The last two groups were joined into 16 digits, turned here pair by pair: "9A3D" gives
    // "A9D3", where a whole reversal would give "D3A9".
    for (std::size_t i = 0; i < groups[3].size(); i += 2) packed += Reversed(groups[3].substr(i, 2));
    return packed;
}

// Only the direct parent counts, so Uninstall itself and a key inside an entry give false.
bool IsUninstallEntry(const std::string& key) {
    return UpperCopy(ParentPath(key)) == "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\UNINSTALL";
}

}  // namespace ovrin::cleanscript::drafting
