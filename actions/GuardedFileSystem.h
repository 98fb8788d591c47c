// The file-system calls the file actions make, each on a checked path.
// Nothing else in the program deletes, renames, resets attributes or
// lists a folder to delete what it holds.
#pragma once

#include <windows.h>

#include <vector>

#include "actions/CheckedPath.h"
#include "actions/FolderListing.h"

namespace ovrin {

// Each returns true on success; on failure GetLastError tells why.
bool DeleteFileAt(const CheckedPath& file);
bool RemoveFolderAt(const CheckedPath& folder);
bool ResetAttributesAt(const CheckedPath& path);
bool SetAttributesAt(const CheckedPath& path, DWORD attributes);
bool RenameFileAt(const CheckedPath& from, const CheckedPath& to);

// INVALID_FILE_ATTRIBUTES when there is nothing at the path.
DWORD AttributesAt(const CheckedPath& path);

// Whether folder + "\*.*" can be listed (the listing is closed at once).
bool CanListFolderAt(const CheckedPath& folder);

// Lists folder + "\*.*"; false when it cannot be listed.
bool ListFolderAt(const CheckedPath& folder, std::vector<FolderEntry>& entries);

}  // namespace ovrin
