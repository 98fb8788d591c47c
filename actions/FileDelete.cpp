// Deleting and renaming single files.
#include "actions/FileDelete.h"

#include <string>

#include "actions/EnteredFolder.h"
#include "actions/FileActions.h"
#include "actions/GuardedFileSystem.h"
#include "actions/LeftEntries.h"
#include "actions/RetryPrompt.h"

namespace ovrin {

DWORD DeleteFileRetryingShortage(const CheckedPath& file, DeleteFileFunction deleteFile) {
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

// A file the command names that lies behind a link, or is one the system
// would follow, is there and stays: it is named as left, never scheduled.
void LeaveBehindLink(const GuardVerdict& why, const std::string& folder, const std::string& name) {
    if (!why.linkOnTheWay && !why.fileIsLink) return;
    if (GetFileAttributesA((folder + "\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES) return;
    RecordLeft(LeftEntry{folder, name, false, LeftReason::Link, nullptr});
}

}  // namespace

// The file's attributes are left as they are: a read-only file stays, and
// no prompt is shown for it, since closing programs cannot help. Each try
// passes the guard anew: while the prompt waited, a folder on the way may
// have been replaced by a link.
void DeleteFileInFolder(const std::string& folder, const std::string& name) {
    for (;;) {
        GuardVerdict why;
        const std::optional<CheckedPath> where = PathGuard::Folder(folder, &why);
        if (!where) return LeaveBehindLink(why, folder, name);
        const std::optional<CheckedPath> file = PathGuard::FileIn(*where, name, &why);
        if (!file) return LeaveBehindLink(why, where->Text(), name);
        const DWORD error = DeleteFileRetryingShortage(*file, DeleteFileAt);
        if (error == 0 || IsAlreadyGone(error)) return;
        if (!ClosingProgramsCanCure(error, *file) || !PromptRetryDelete(where->Text(), name)) {
            RecordLeft(LeftEntry{where->Text(), name, false, LeftReason::NotDeleted, &*file});
            return;
        }
    }
}

void RenameFileInFolder(const std::string& folder, const std::string& currentName,
                        const std::string& newName) {
    if (folder.empty() || currentName.empty() || newName.empty()) return;
    const std::optional<CheckedPath> where = PathGuard::Folder(folder);
    if (!where) return;
    const std::optional<CheckedPath> current = PathGuard::FileIn(*where, currentName);
    const std::optional<CheckedPath> target = PathGuard::FileIn(*where, newName);
    if (!current || !target) return;
    DeleteFileAt(*target);
    RenameFileAt(*current, *target);
}

}  // namespace ovrin
