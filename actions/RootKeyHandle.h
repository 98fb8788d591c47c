// The registry handle behind each root key a script can name.
#pragma once

#include <windows.h>

#include "script/CleanupActions.h"

namespace ovrin {

// Null for RootKey::None: no key opens under it.
HKEY RootKeyHandle(RootKey root);

// The root a predefined handle stands for; RootKey::None for any other
// handle, a key the program opened itself included.
RootKey RootKeyOf(HKEY handle);

}  // namespace ovrin
