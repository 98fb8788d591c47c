// Copies a script file between two open Win32 handles in the reading
// direction (decode) or the writing direction (encode). Closes neither.
#pragma once

#include <windows.h>

namespace ovrin {

void TranscodeScriptFile(HANDLE source, HANDLE target, bool decode);

}  // namespace ovrin
