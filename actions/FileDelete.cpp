// Deleting and renaming single files.
#include "actions/FileDelete.h"

#include <string>

#include "actions/EnteredFolder.h"
#include "actions/FileActions.h"
#include "actions/FolderListing.h"
#include "actions/GuardedFileSystem.h"
#include "actions/LeftEntries.h"
#include "actions/RetryPrompt.h"
#include "actions/WouldGo.h"

namespace ovrin {

DWORD DeleteFileRetryingShortage(const CheckedPath& file, const DeleteFileFunction& deleteFile) {
    for (int attempt = 1;; ++attempt) {
        if (deleteFile(file)) return 0;
        const DWORD error = GetLastError();
        if (error != ERROR_TOO_MANY_OPEN_FILES || attempt >= kShortageAttempts) return error;
        // A shortage of handles passes once other programs close theirs;
        // trying again at once would only spin.
        Sleep(kShortagePauseMs);
        CountWait();
    }
}

bool IsAlreadyGone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

bool ClosingProgramsCanCure(DWORD error, const CheckedPath& file) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return true;
    case ERROR_ACCESS_DENIED: {
        const DWORD attributes = AttributesAt(file);
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0 &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    default:
        return false;
    }
}

namespace {

// A read-only file loses that attribute alone, the others stay: the
// script named this file for deletion, as the tree walk deletes the files
// it meets. Should the deletion fail all the same, the file goes at the
// restart, which removes no read-only file.
bool ClearReadOnly(const CheckedPath& file) {
    const DWORD attributes = AttributesAt(file);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0) return false;
    return SetAttributesAt(file, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

// The long and short names under which the folder lists the file a name
// reaches (its own name in any case, or its short name); empty when none.
FolderEntry ListedAs(const CheckedPath& file) {
    std::vector<FolderEntry> entries;
    if (!ListFolder(file.Text(), entries) || entries.size() != 1) return FolderEntry{};
    return entries[0];
}

// A file the command names that lies behind a link, or is one the system
// would follow, is there and stays: it is named as left, never scheduled.
void LeaveBehindLink(const GuardVerdict& why, const std::string& folder, const std::string& name) {
    if (!why.linkOnTheWay && !why.fileIsLink) return;
    if (GetFileAttributesA((folder + "\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES) return;
    RecordLeft(LeftEntry{folder, name, false, LeftReason::Link, nullptr});
}

}  // namespace

bool NameTheSameFile(const CheckedPath& a, const CheckedPath& b) {
    const FolderEntry first = ListedAs(a);
    const FolderEntry second = ListedAs(b);
    return !first.name.empty() && first.name == second.name && first.shortName == second.shortName;
}

// Each try passes the guard anew: while the prompt waited, a folder on the
// way may have been replaced by a link.
void DeleteFileInFolder(const std::string& folder, const std::string& name) {
    bool readOnlyCleared = false;
    for (;;) {
        GuardVerdict why;
        const FileInFolder found = FileWouldGo(folder, name, &why);
        if (!found.folder) return LeaveBehindLink(why, folder, name);
        const CheckedPath& where = *found.folder;
        if (!found.file) return LeaveBehindLink(why, where.Text(), name);
        const CheckedPath& file = *found.file;
        const DWORD error = DeleteFileRetryingShortage(file, DeleteFileAt);
        if (error == 0 || IsAlreadyGone(error)) return;
        if (!readOnlyCleared && ClearReadOnly(file)) {
            readOnlyCleared = true;
            continue;
        }
        if (!ClosingProgramsCanCure(error, file) || !PromptRetryDelete(where.Text(), name)) {
            RecordLeft(LeftEntry{where.Text(), name, false, LeftReason::NotDeleted, &file});
            return;
        }
    }
}

void RenameFileInFolder(const std::string& folder, const std::string& currentName,
                        const std::string& newName) {
    const std::optional<Rename> rename = RenameWouldRun(folder, currentName, newName, nullptr);
    if (!rename || rename->sameFile) return;
    DeleteFileAt(rename->target);
    RenameFileAt(rename->current, rename->target);
}

}  // namespace ovrin
