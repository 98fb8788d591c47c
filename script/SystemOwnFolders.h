// The folders Windows itself keeps inside the Windows folder and the
// system folder, by name, where the system's own set (SystemSet.h) does
// not show them, and the set's folders below the folders of a machine. The
// tool protects each of them on the machine it runs on
// (actions/ProtectedFolderList.cpp); cleanscript judges a script's
// placeholders and a draft's folders against the same.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "script/SystemSet.h"

namespace ovrin {

struct OwnFolderNames {
    const char* const* names;
    std::size_t count;
};

// On either family; a product's own folder there stays removable.
extern const OwnFolderNames kWindowsOwnFolders;
// In the system folder (SYSTEM32 on the NT family, SYSTEM on the 95 family).
extern const OwnFolderNames kSystemOwnFolders;

// `folder` joined with each name of `names`; nothing for an empty folder.
void AddOwnFolders(const std::string& folder, const OwnFolderNames& names, std::vector<std::string>& out);

// The folders of the system's own set below each root the machine names.
void AddSystemSetFolders(const SystemRootTexts& roots, std::vector<std::string>& out);

}  // namespace ovrin
