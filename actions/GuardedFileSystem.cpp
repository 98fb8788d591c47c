#include "actions/GuardedFileSystem.h"

#include <string>

#include "actions/ErrorText.h"
#include "actions/NtFileCalls.h"
#include "script/CommandOutcome.h"

namespace ovrin {

namespace {

// A deletion the system accepted while another program holds the item
// open with delete sharing only marks it: it stays, by its name, until
// that program closes it, and meanwhile the system denies every open.
bool StillThere(const CheckedPath& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES || GetLastError() == ERROR_ACCESS_DENIED;
}

// Every deletion is told as it happens, a failed attempt with its error;
// the caller still reads the error from GetLastError.
bool Told(bool done, const CheckedPath& path) {
    if (!OutcomesHeard()) return done;
    if (done) {
        const DWORD error = GetLastError();
        ReportOutcome(StillThere(path) ? Outcome::RemovedOnClose : Outcome::Removed, path.Text());
        SetLastError(error);
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        ReportOutcome(Outcome::NotThere, path.Text());
    } else if (error == ERROR_DIR_NOT_EMPTY) {
        ReportOutcome(Outcome::Kept, path.Text());
    } else {
        ReportOutcome(Outcome::Failed, path.Text(), ErrorText(error));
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

namespace {

// Through the folder's handle by the name as the system holds it, or by
// the listed name where it converts exactly; by the path otherwise.
HANDLE OpenListedFile(const CheckedPath& file, const std::string& listedName, const std::wstring& wideName,
                      const OpenedFolder& folder, ACCESS_MASK access) {
    const std::wstring name = !wideName.empty() ? wideName : WideFromAnsi(listedName);
    if (folder.Held() != INVALID_HANDLE_VALUE && !name.empty()) return OpenInFolder(folder.Held(), name, access, false);
    return CreateFileA(file.c_str(), access | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

bool DeleteListedFileAt(const CheckedPath& file, const std::string& listedName, const std::wstring& wideName,
                        const OpenedFolder& folder, const DisguisedFileLinks& links, bool reset, bool& isLink) {
    isLink = false;
    if (!links.CanTell()) {
        if (reset) ResetAttributesAt(file);
        return DeleteFileAt(file);
    }
    HANDLE opened =
        OpenListedFile(file, listedName, wideName, folder, DELETE | (reset ? FILE_WRITE_ATTRIBUTES : 0));
    if (opened == INVALID_HANDLE_VALUE) return Told(false, file);
    if (links.IsLinkOpened(opened, file.Text(), listedName, wideName)) {
        CloseHandle(opened);
        isLink = true;
        return false;
    }
    const bool marked = (!reset || ResetAttributesOf(opened)) && MarkForDeletion(opened);
    const DWORD error = GetLastError();
    CloseHandle(opened);  // the deletion, when marked
    SetLastError(error);
    return Told(marked, file);
}

DWORD AttributesAt(const CheckedPath& path) { return GetFileAttributesA(path.c_str()); }

bool IsPlainFolderAt(const CheckedPath& folder) { return IsPlainFolder(AttributesAt(folder)); }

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

bool ListFolderAt(const CheckedPath& folder, const OpenedFolder& opened, std::vector<FolderEntry>& entries) {
    if (opened.Held() != INVALID_HANDLE_VALUE && ListOpenedFolder(opened.Held(), entries)) return true;
    return ListFolderAt(folder, entries);
}

// The folder goes when the handle opened for it closes; that it is gone is
// read from the path, since the close itself tells nothing.
FolderRemoval RemoveFolderAt(const CheckedPath& folder, OpenedFolder& opened) {
    HANDLE removal = opened.OpenForRemoval();
    opened.Close();
    if (removal == INVALID_HANDLE_VALUE) {
        return RemoveFolderAt(folder) ? FolderRemoval::Removed : FolderRemoval::NotRemoved;
    }
    if (NtFinalPath(removal) != opened.FinalPath()) {
        CloseHandle(removal);
        return FolderRemoval::LeadsElsewhere;
    }
    const bool marked = MarkForDeletion(removal);
    const DWORD error = GetLastError();
    CloseHandle(removal);
    if (marked && GetFileAttributesA(folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
        SetLastError(ERROR_DIR_NOT_EMPTY);
        Told(false, folder);
        return FolderRemoval::NotRemoved;
    }
    SetLastError(error);
    return Told(marked, folder) ? FolderRemoval::Removed : FolderRemoval::NotRemoved;
}

}  // namespace ovrin
