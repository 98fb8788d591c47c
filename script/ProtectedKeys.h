// Registry keys that no key command may delete, judged on the key's text
// alone: root keys, the keys Windows itself stands on (the system's own
// set, SystemSet.h, and a hand list of what no fresh system made here
// shows), and every key that holds one of them; and the values no command
// may delete. The same rules guard the registry actions and are
// reported by cleanscript.
#pragma once

#include <string>
#include <vector>

#include "script/CleanupActions.h"

namespace ovrin {

// The path with no leading, trailing or doubled backslashes, and nothing
// from its first NUL on. Trail bytes of double-byte characters are never
// taken for a backslash.
std::string CleanKeyPath(const std::string& path);

// The names of a key path, in order; empty names (doubled, leading or
// trailing backslashes) are dropped.
std::vector<std::string> KeyPathComponents(const std::string& path);

enum class KeyRefusal {
    None,
    NoRoot,     // the section named no root key yet
    RootKey,    // the cleaned path is empty: the root key itself
    Protected,  // a protected key, or a key that holds one
    SystemValue,  // a value a fresh system holds (SystemSet.h)
};

// Why the key tree at `root`\`cleanPath` may not be deleted, or None.
// `cleanPath` is a result of CleanKeyPath; letter case does not matter.
// Every root through which a protected key can be reached is known:
// HKEY_CLASSES_ROOT as SOFTWARE\Classes of the machine and of the user,
// each hive of HKEY_USERS (.DEFAULT and the *_Classes hives included) as
// HKEY_CURRENT_USER, HKEY_CURRENT_CONFIG as a hardware profile.
KeyRefusal RefuseKeyTree(RootKey root, const std::string& cleanPath);

// Why a value command may not act on `root`\`cleanPath`: NoRoot, RootKey
// (the root key itself) or None.
KeyRefusal RefuseValueKey(RootKey root, const std::string& cleanPath);

// Why the value `name` of `root`\`cleanPath` may not be deleted: as
// RefuseValueKey, or SystemValue for a value of the system's own set,
// however the root reaches it. Letter case does not matter.
KeyRefusal RefuseValueDeletion(RootKey root, const std::string& cleanPath, const std::string& name);

// Short English reasons for reports ("a protected registry key").
const char* DescribeRefusal(KeyRefusal refusal);

}  // namespace ovrin
