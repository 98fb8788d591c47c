// The registry handle behind each root key a script can name.
#pragma once

#include <windows.h>

#include "script/CleanupActions.h"

namespace ovrin {

// Null for RootKey::None: no key opens under it.
HKEY RootKeyHandle(RootKey root);

}  // namespace ovrin
