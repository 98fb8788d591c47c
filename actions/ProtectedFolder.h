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
#include "script/SystemSet.h"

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

// Whether the file `name` in `folder` is one of the system's own set
// (SystemSet.h): the folder, by its text or by what it is, lies in the
// Windows folder, Program Files or Common Files, and the file's path from
// there is in the set. No command deletes or renames such a file.
bool IsSystemFileIn(const std::string& folder, const std::string& name);

// The folders the system names as protected on this machine: unsorted,
// spelt as the system gave them, the system's own set among them.
// ProtectedFolderList.cpp.
std::vector<std::string> GatherProtectedFolders();

// The roots of the system's own set on this machine, spelt as the system
// gives them; empty where it names none.
SystemRootTexts GatherSystemRoots();

}  // namespace ovrin
