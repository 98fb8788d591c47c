// Whether a registry item is still there at all, for the account of what a
// run left. Each looks at the key path as the guard made it, the one the
// deletion worked on. Unlike the probes of the start, these open keys with
// no more than reading rights, and a key that cannot be looked at for any
// reason but its absence still counts: it may be there, and only someone
// with more rights, or another tool, can tell or remove it.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryValueData.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

enum class Look { There, Absent, Unknown };

// One name at a time, for a path the whole-path call cannot take (Wine
// refuses paths of about 260 characters and more with error 234).
Look OpenStepwise(HKEY root, const std::string& path, HKEY& key) {
    HKEY current = root;
    for (const std::string& part : KeyPathComponents(path)) {
        HKEY next = nullptr;
        const LONG opened = RegOpenKeyExA(current, part.c_str(), 0, KEY_READ, &next);
        if (current != root) RegCloseKey(current);
        if (opened == ERROR_FILE_NOT_FOUND) return Look::Absent;
        if (opened != ERROR_SUCCESS) return Look::Unknown;
        current = next;
    }
    key = current;
    return Look::There;
}

// Opens the cleaned path for reading. The key comes back open only with
// Look::There; the caller closes it.
Look OpenCleanPath(HKEY root, const std::string& cleanPath, HKEY& key) {
    key = nullptr;
    if (root == nullptr || cleanPath.empty()) return Look::Absent;
    const LONG opened = RegOpenKeyExA(root, cleanPath.c_str(), 0, KEY_READ, &key);
    if (opened == ERROR_SUCCESS) return Look::There;
    key = nullptr;
    if (opened == ERROR_FILE_NOT_FOUND) return Look::Absent;
    return OpenStepwise(root, cleanPath, key);
}

// An open key, closed when the holder goes.
struct LookedAt {
    LookedAt(HKEY root, const std::string& path) : look(OpenCleanPath(root, CleanKeyPath(path), key)) {}
    ~LookedAt() {
        if (key != nullptr) RegCloseKey(key);
    }
    LookedAt(const LookedAt&) = delete;
    LookedAt& operator=(const LookedAt&) = delete;

    HKEY key = nullptr;
    Look look;
};

}  // namespace

int RegKeyRemains(HKEY root, const std::string& path) {
    const LookedAt at(root, path);
    return at.look != Look::Absent ? 1 : 0;
}

int RegValueRemains(HKEY root, const std::string& path, const std::string& name) {
    const LookedAt at(root, path);
    if (at.look != Look::There) return at.look == Look::Unknown ? 1 : 0;
    DWORD type = 0;
    DWORD size = 0;
    return RegQueryValueExA(at.key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_FILE_NOT_FOUND ? 1 : 0;
}

// The removal drops every entry equal to the item, and a single text that
// equals it or is empty; whatever of that is still there remains.
int MultiStringItemRemains(HKEY root, const std::string& path, const std::string& valueName,
                           const std::string& item) {
    const LookedAt at(root, path);
    if (at.look != Look::There) return at.look == Look::Unknown ? 1 : 0;
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG error = 0;
    if (!ReadValueData(at.key, valueName, type, data, error)) return error != ERROR_FILE_NOT_FOUND ? 1 : 0;
    if (type == REG_SZ) {
        const std::string text = FirstText(data);
        return text.empty() || IsListItem(text, item) ? 1 : 0;
    }
    if (type != REG_MULTI_SZ) return 0;
    for (const std::string& entry : SplitListData(data)) {
        if (IsListItem(entry, item)) return 1;
    }
    return 0;
}

// The subkeys that the removal would have taken and that are still there.
// A key that cannot be looked into may hold any of them: it counts as one.
int DriverSubkeysRemain(HKEY root, const std::string& path, const std::string& valueName,
                        const std::string& matchText) {
    if (matchText.empty()) return 0;  // such a command removes nothing
    const LookedAt at(root, path);
    if (at.look != Look::There) return at.look == Look::Unknown ? 1 : 0;
    const std::string match = UpperCopy(matchText);
    int left = 0;
    for (const std::string& name : EnumSubkeyNames(at.key, 256)) {
        if (DriverSubkeyMatches(at.key, name, valueName, match)) ++left;
    }
    return left;
}

}  // namespace ovrin
