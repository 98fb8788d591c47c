// Folders that no folder action may remove, whatever a script expands to:
// drive roots, share roots, the Windows and system folders and every
// folder that holds one of them.
#pragma once

#include <string>

namespace ovrin {

// True for such a folder. Paths are compared in full (GetFullPathNameA,
// "." and ".." resolved, "/" read as "\", trailing backslashes dropped)
// and without regard to case. A path that cannot be resolved counts as
// protected.
bool IsProtectedFolder(const std::string& folder);

}  // namespace ovrin
