// The folders Windows itself keeps inside the Windows folder, the system
// folder and Common Files, by name. The tool protects each of them on the
// machine it runs on (actions/ProtectedFolderList.cpp); cleanscript judges
// a script's placeholders against the same names.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ovrin {

struct OwnFolderNames {
    const char* const* names;
    std::size_t count;
};

// On either family; a product's own folder there stays removable.
extern const OwnFolderNames kWindowsOwnFolders;
// In the system folder (SYSTEM32 on the NT family, SYSTEM on the 95 family).
extern const OwnFolderNames kSystemOwnFolders;
// In Common Files, for every program.
extern const OwnFolderNames kCommonOwnFolders;

// `folder` joined with each name of `names`; nothing for an empty folder.
void AddOwnFolders(const std::string& folder, const OwnFolderNames& names, std::vector<std::string>& out);

}  // namespace ovrin
