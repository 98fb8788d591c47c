// One listing of a folder: the entries FindFirstFileA/FindNextFileA give
// for a pattern, in their order, with the handle closed again. Read-only;
// the file actions list through ListFolderAt, on a checked path.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin {

struct FolderEntry {
    std::string name;       // cFileName: '?' stands for what the code page cannot spell
    std::string shortName;  // cAlternateFileName; empty when the name is 8.3 or none exists
    DWORD attributes;
    // The name as the system holds it, where the listing read it so (under
    // Wine, through the folder held open); empty otherwise.
    std::wstring wideName;

    bool IsFolder() const { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    // Junctions and symbolic links (NT 5 and later; never set on Windows 95).
    bool IsLink() const { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
    bool IsDotEntry() const { return name == "." || name == ".."; }
};

// False when the pattern cannot be listed (missing folder, not a folder).
bool ListFolder(const std::string& pattern, std::vector<FolderEntry>& entries);

// Every entry of the folder open in `folder` (with FILE_LIST_DIRECTORY),
// as ListFolder gives those of "folder\*.*": the names in the ANSI code
// page as FindFirstFileA makes them, '?' for what it cannot spell.
bool ListOpenedFolder(HANDLE folder, std::vector<FolderEntry>& entries);

}  // namespace ovrin
