#include "actions/GuardedFileSystem.h"

#include <string>

#include "script/CommandOutcome.h"

namespace ovrin {

namespace {

// Every deletion is told as it happens, a failed attempt with its error;
// the caller still reads the error from GetLastError.
bool Told(bool done, const CheckedPath& path) {
    if (!OutcomesHeard()) return done;
    if (done) {
        ReportOutcome(Outcome::Removed, path.Text());
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        ReportOutcome(Outcome::NotThere, path.Text());
    } else if (error == ERROR_DIR_NOT_EMPTY) {
        ReportOutcome(Outcome::Kept, path.Text());
    } else {
        ReportOutcome(Outcome::Failed, path.Text(), "error " + std::to_string(error));
    }
    SetLastError(error);
    return false;
}

}  // namespace

bool DeleteFileAt(const CheckedPath& file) { return Told(DeleteFileA(file.c_str()) != FALSE, file); }

bool RemoveFolderAt(const CheckedPath& folder) { return Told(RemoveDirectoryA(folder.c_str()) != FALSE, folder); }

bool ResetAttributesAt(const CheckedPath& path) {
    return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool SetAttributesAt(const CheckedPath& path, DWORD attributes) {
    // Zero would mean nothing to the call; no attribute left is "normal".
    return SetFileAttributesA(path.c_str(), attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

// MoveFileA fails when the target exists, as the C runtime's rename does.
bool RenameFileAt(const CheckedPath& from, const CheckedPath& to) {
    if (MoveFileA(from.c_str(), to.c_str()) == FALSE) return Told(false, from);
    ReportOutcome(Outcome::Changed, from.Text(), "renamed to " + to.Text());
    return true;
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
