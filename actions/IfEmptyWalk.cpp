#include "actions/IfEmptyWalk.h"

#include <vector>

#include "actions/RegistryActions.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"

namespace ovrin {

bool KeyStillThere(HKEY parent, const std::string& name) {
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExA(parent, name.c_str(), NoFollowOptions(), KEY_QUERY_VALUE, &key);
    if (key != nullptr) RegCloseKey(key);
    return opened != ERROR_FILE_NOT_FOUND;
}

namespace {

// Text types hold data when their text is not empty; other types when
// they hold any byte.
bool DefaultValueHoldsData(HKEY key) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, "", nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return true;
    std::vector<BYTE> data(size + 1, 0);
    if (RegQueryValueExA(key, "", nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return true;
    return data[0] != 0;
}

}  // namespace

// Any value with a name, wherever it stands in the list, and the unnamed
// default value when it holds data (an empty text, as installers often
// leave, does not count). A name too long for the buffer is a name all
// the same.
bool KeyHoldsValue(HKEY key) {
    for (DWORD index = 0;; ++index) {
        char name[256] = {};
        DWORD length = sizeof name - 1;
        const LONG result = RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) return true;
        if (result != ERROR_SUCCESS) return false;
        if (name[0] != '\0' || DefaultValueHoldsData(key)) return true;
    }
}

// The key's own deletion is asked for only once it is seen empty: on the
// 95 family it would take along whatever is still in it.
bool IfEmptyWalk::Walk(HKEY parent, const std::string& name, const std::string& relative) {
    {
        RegistryKey key(parent, name, kListingAccess, NoFollowOptions());
        if (!key.IsOpen()) {
            const bool stays = KeyStillThere(parent, name);
            if (stays) Kept(relative);
            return stays;
        }
        if (!IsLinkKey(key.Handle())) {
            const bool holdsValue = KeyHoldsValue(key.Handle());
            if (holdsValue) Kept(relative);
            const std::vector<std::string> subkeys = EnumSubkeyNames(key.Handle(), 256);
            bool subkeyStays = false;
            if (subkeys.size() == 1 && subkeys[0] == "Shared") {
                DeleteWhole(key.Handle(), subkeys[0], relative == "." ? subkeys[0] : relative + "\\" + subkeys[0]);
            } else {
                for (const std::string& subkey : subkeys) {
                    const std::string below = relative == "." ? subkey : relative + "\\" + subkey;
                    subkeyStays = Walk(key.Handle(), subkey, below) || subkeyStays;
                }
            }
            if (holdsValue || HoldsSubkey(key.Handle(), subkeyStays)) return true;
        }
    }
    return !DeleteEmpty(parent, name, relative);
}

}  // namespace ovrin
