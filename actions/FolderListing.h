// One listing of a folder: the entries FindFirstFileA/FindNextFileA give
// for a pattern, in their order, with the handle closed again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin {

struct FolderEntry {
    std::string name;
    DWORD attributes;

    bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    // Junctions and symbolic links (NT 5 and later; never set on Windows 95).
    bool IsLink() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
    bool IsDotEntry() const { return name == "." || name == ".."; }
};

// False when the pattern cannot be listed (missing folder, not a folder).
bool ListFolder(const std::string& pattern, std::vector<FolderEntry>& entries);

}  // namespace ovrin
