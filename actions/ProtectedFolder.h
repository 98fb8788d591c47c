// Folders that no folder action may remove, empty or enter for deletion,
// whatever a script expands to and however a path spells them: drive and
// share roots, the Windows folder with the system folder and the folders
// Windows keeps in each, Program Files and Common Files with the system's
// own folders in it, the profiles folder and every profile, the shell
// folders the system reports, the temporary folder, and every folder that
// holds one of them.
#pragma once

#include <string>
#include <vector>

#include "actions/FolderIdentity.h"

namespace ovrin {

// True for such a folder. Compared by the folder's identity where the
// system gives one (NT family: a second drive letter, an admin share or
// Wine's other drives reach the same folder; every drive's root is known
// so) and everywhere by the long, full, upper-cased text. A path that
// cannot be made full counts as protected.
bool IsProtectedFolder(const std::string& folder);

// The same, for a folder the caller holds open and whose index it read:
// the folder is not opened again unless a protected folder has that index.
bool IsProtectedFolder(const std::string& folder, const FolderIndex& index);

// The protected folders themselves (their parents aside), as full long
// upper-cased texts in order, computed as the check computes them.
std::vector<std::string> ListProtectedFolders();

// The folders the system names as protected on this machine: unsorted,
// spelt as the system gave them. ProtectedFolderList.cpp.
std::vector<std::string> GatherProtectedFolders();

}  // namespace ovrin
