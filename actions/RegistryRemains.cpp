// Whether a registry item is still there at all, for the account of what a
// run left. Unlike the probes of the start, these open keys with no more
// than reading rights, and a key the user may not even read still counts:
// it is there, and only someone with more rights can remove it.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "actions/RegistryKey.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// ERROR_SUCCESS with the key open, ERROR_ACCESS_DENIED when it is there but
// closed to this user, anything else when it is not there.
LONG OpenForReading(HKEY root, const std::string& path, HKEY& key) {
    key = nullptr;
    if (root == nullptr) return ERROR_INVALID_HANDLE;
    return RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key);
}

// The value's data; false when it cannot be read. `unreadable` tells
// whether the key is there but closed to the user.
bool ReadValueData(HKEY root, const std::string& path, const std::string& name, DWORD& type,
                   std::vector<BYTE>& data, bool& unreadable) {
    HKEY key = nullptr;
    const LONG opened = OpenForReading(root, path, key);
    unreadable = opened == ERROR_ACCESS_DENIED;
    if (opened != ERROR_SUCCESS) return false;
    DWORD size = 0;
    bool read = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
    if (read) {
        data.assign(size + 2, 0);
        read = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return read;
}

}  // namespace

int RegKeyRemains(HKEY root, const std::string& path) {
    if (path.empty()) return 0;
    HKEY key = nullptr;
    const LONG opened = OpenForReading(root, path, key);
    if (key != nullptr) RegCloseKey(key);
    return opened == ERROR_SUCCESS || opened == ERROR_ACCESS_DENIED ? 1 : 0;
}

int RegValueRemains(HKEY root, const std::string& path, const std::string& name) {
    DWORD type = 0;
    std::vector<BYTE> data;
    bool unreadable = false;
    return ReadValueData(root, path, name, type, data, unreadable) || unreadable ? 1 : 0;
}

// The removal drops every entry equal to the item, and a single text that
// equals it or is empty; whatever of that is still there remains.
int MultiStringItemRemains(HKEY root, const std::string& path, const std::string& valueName,
                           const std::string& item) {
    DWORD type = 0;
    std::vector<BYTE> data;
    bool unreadable = false;
    if (!ReadValueData(root, path, valueName, type, data, unreadable)) return unreadable ? 1 : 0;
    const char* text = reinterpret_cast<const char*>(data.data());
    if (type == REG_SZ) return *text == '\0' || SameTextCaseBlind(text, item) ? 1 : 0;
    if (type != REG_MULTI_SZ) return 0;
    const char* end = text + data.size() - 2;
    for (const char* entry = text; entry < end && *entry != '\0'; entry += lstrlenA(entry) + 1) {
        if (SameTextCaseBlind(entry, item)) return 1;
    }
    return 0;
}

// The subkeys that the removal would have taken and that are still there.
// A key the user may not list may hold any of them: it counts as one.
int DriverSubkeysRemain(HKEY root, const std::string& path, const std::string& valueName,
                        const std::string& matchText) {
    if (path.empty() || matchText.empty()) return 0;  // such a command removes nothing
    HKEY key = nullptr;
    const LONG opened = OpenForReading(root, path, key);
    if (opened == ERROR_ACCESS_DENIED) return 1;
    if (opened != ERROR_SUCCESS) return 0;
    int left = 0;
    for (const std::string& name : EnumSubkeyNames(key, 255)) {
        if (SameTextCaseBlind(ReadRegString(key, name, valueName).c_str(), matchText)) ++left;
    }
    RegCloseKey(key);
    return left;
}

}  // namespace ovrin
