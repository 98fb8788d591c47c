// Deleting and renaming single files.
#include "actions/FileDelete.h"

#include <cstdio>
#include <string>

#include "actions/FileActions.h"
#include "actions/RetryPrompt.h"
#include "actions/RunLeftovers.h"

namespace ovrin {

DWORD DeleteFileRetryingShortage(const std::string& path, DeleteFileFunction deleteFile) {
    for (int attempt = 1;; ++attempt) {
        if (deleteFile(path.c_str())) return 0;
        const DWORD error = GetLastError();
        if (error != ERROR_TOO_MANY_OPEN_FILES || attempt >= kShortageAttempts) return error;
        // A shortage of handles passes once other programs close theirs;
        // trying again at once would only spin.
        Sleep(kShortagePauseMs);
    }
}

void DeleteFileInFolder(const std::string& folder, const std::string& name) {
    const std::string path = folder + "\\" + name;
    for (;;) {
        const DWORD error = DeleteFileRetryingShortage(path, DeleteFileA);
        if (error == 0 || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
        if (error <= ERROR_TOO_MANY_OPEN_FILES || !PromptRetryDelete(folder, name)) {
            RecordLeftover(LeftKind::File, path);
            return;
        }
    }
}

void RenameFileInFolder(const std::string& folder, const std::string& currentName,
                        const std::string& newName) {
    if (folder.empty() || currentName.empty() || newName.empty()) return;
    const std::string target = folder + "\\" + newName;
    DeleteFileA(target.c_str());
    std::rename((folder + "\\" + currentName).c_str(), target.c_str());
}

}  // namespace ovrin
