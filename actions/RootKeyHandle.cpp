#include "actions/RootKeyHandle.h"

#include "actions/UserHives.h"
#include "script/CommandTable.h"

namespace ovrin {

HKEY RootKeyHandle(RootKey root) {
    switch (root) {
    case RootKey::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RootKey::CurrentUser: return HKEY_CURRENT_USER;
    case RootKey::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RootKey::Users: return HKEY_USERS;
    case RootKey::CurrentConfig: return HKEY_CURRENT_CONFIG;
    // Leaves the switch for the null return below.
    case RootKey::None: break;
    }
    return nullptr;
}

RootKey RootKeyOf(HKEY handle) {
    const RootKey roots[] = {RootKey::LocalMachine, RootKey::CurrentUser, RootKey::ClassesRoot,
                             RootKey::Users, RootKey::CurrentConfig};
    for (RootKey root : roots) {
        if (handle != nullptr && RootKeyHandle(root) == handle) return root;
    }
    return HiveOfRoot(handle) != nullptr ? RootKey::CurrentUser : RootKey::None;
}

std::string RootKeyText(HKEY handle) {
    if (const UserHive* hive = HiveOfRoot(handle)) return hive->Text();
    const char* name = RootKeyName(RootKeyOf(handle));
    return name != nullptr ? name : std::string();
}

}  // namespace ovrin
