// The registry handle behind each root key a script can name.
#pragma once

#include <windows.h>

#include <string>

#include "script/CleanupActions.h"

namespace ovrin {

// Null for RootKey::None: no key opens under it.
HKEY RootKeyHandle(RootKey root);

// The root a predefined handle stands for; RootKey::CurrentUser for the
// root of another user's hive that /allusers reaches (UserHives.h), so
// that the guards judge its keys as they judge the running user's own;
// RootKey::None for any other handle, a key the program opened itself
// included.
RootKey RootKeyOf(HKEY handle);

// The name reports give the root: "HKEY_LOCAL_MACHINE", or for another
// user's hive "HKEY_USERS\<id>"; empty for RootKey::None.
std::string RootKeyText(HKEY handle);

}  // namespace ovrin
