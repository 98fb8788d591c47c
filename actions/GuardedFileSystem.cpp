#include "actions/GuardedFileSystem.h"

namespace ovrin {

bool DeleteFileAt(const CheckedPath& file) { return DeleteFileA(file.c_str()) != FALSE; }

bool RemoveFolderAt(const CheckedPath& folder) { return RemoveDirectoryA(folder.c_str()) != FALSE; }

bool ResetAttributesAt(const CheckedPath& path) {
    return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool SetAttributesAt(const CheckedPath& path, DWORD attributes) {
    // Zero would mean nothing to the call; no attribute left is "normal".
    return SetFileAttributesA(path.c_str(), attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

// MoveFileA fails when the target exists, as the C runtime's rename does.
bool RenameFileAt(const CheckedPath& from, const CheckedPath& to) {
    return MoveFileA(from.c_str(), to.c_str()) != FALSE;
}

DWORD AttributesAt(const CheckedPath& path) { return GetFileAttributesA(path.c_str()); }

bool CanListFolderAt(const CheckedPath& folder) {
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((folder.Text() + "\\*.*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return false;
    FindClose(listing);
    return true;
}

bool ListFolderAt(const CheckedPath& folder, std::vector<FolderEntry>& entries) {
    return ListFolder(folder.Text() + "\\*.*", entries);
}

}  // namespace ovrin
