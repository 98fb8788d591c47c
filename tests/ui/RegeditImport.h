// The system's regedit, as an administrator starts it to restore an undo
// file: regedit /s FILE, waited for.
#pragma once

#include <windows.h>

#include <string>

namespace uitest {

// regedit's exit code, or the error of its start.
DWORD ImportWithRegedit(const std::string& file);

}  // namespace uitest
