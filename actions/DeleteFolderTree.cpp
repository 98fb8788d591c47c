// Removing folder trees, and folders once they are empty.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/FileActions.h"
#include "actions/FolderListing.h"
#include "actions/ProtectedFolder.h"
#include "actions/RetryPrompt.h"
#include "actions/RunLeftovers.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// Codes up to ERROR_TOO_MANY_OPEN_FILES (4) mean the file is gone or out of
// reach for now; asking the user would not help.
const DWORD kHighestSilentError = ERROR_TOO_MANY_OPEN_FILES;

std::string Join(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

bool Gone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A junction or symbolic link goes as the link itself: entering it would
// delete the content of its target, which lies outside the tree. One that
// stays is not handed to the restart, which might follow it.
void RemoveLink(const std::string& path, const FolderEntry& entry) {
    const BOOL removed = entry.IsFolder() ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str());
    if (!removed && !Gone(GetLastError())) RecordLeftover(LeftKind::Unsafe, path);
}

// Only a real folder may go to the restart: a file or a link at the path
// the script calls a folder is never queued.
void RecordFolderLeft(const std::string& folder) {
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return;
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    RecordLeftover(link ? LeftKind::Unsafe : LeftKind::Folder, folder);
}

// The attributes that stop DeleteFileA and that the reset clears.
const DWORD kBlockingAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The reset is a round trip of its own (under Wine an open, a change and a
// close in the server) and changes nothing for a file whose listed
// attributes hold none of them, so it is made only when they do, or when
// the listing was stale and the deletion failed; every failure is retried
// once with the reset before the user is asked.
void DeleteTreeFile(const std::string& folder, const FolderEntry& entry) {
    const std::string path = Join(folder, entry.name);
    for (bool reset = (entry.attributes & kBlockingAttributes) != 0;; reset = true) {
        if (reset) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (DeleteFileA(path.c_str())) return;
        const DWORD error = GetLastError();
        if (error <= kHighestSilentError || (reset && !PromptRetryDelete(folder, entry.name))) {
            if (!Gone(error)) RecordLeftover(LeftKind::File, path);
            return;
        }
    }
}

void DeleteTree(const std::string& folder) {
    std::vector<FolderEntry> entries;
    ListFolder(folder + "\\*.*", entries);
    std::vector<FolderEntry> subfolders;
    std::vector<FolderEntry> files;
    for (const FolderEntry& entry : entries) {
        if (entry.IsDotEntry()) continue;
        (entry.IsFolder() ? subfolders : files).push_back(entry);
    }
    for (const FolderEntry& entry : subfolders) {
        if (entry.IsLink()) {
            RemoveLink(Join(folder, entry.name), entry);
        } else {
            DeleteTree(Join(folder, entry.name));
        }
    }
    for (const FolderEntry& entry : files) {
        if (entry.IsLink()) {
            RemoveLink(Join(folder, entry.name), entry);
        } else {
            DeleteTreeFile(folder, entry);
        }
    }
    if (!RemoveDirectoryA(folder.c_str())) RecordFolderLeft(folder);
}

}  // namespace

void DeleteFolderTree(const std::string& folder) {
    if (folder.empty() || IsProtectedFolder(folder)) return;
    DeleteTree(folder);
}

void DeleteFolderIfEmpty(const std::string& folder) {
    const std::string upper = UpperCopy(folder);
    if (upper.empty() || IsProtectedFolder(upper)) return;
    if (Right(upper, 5) == "OVRIN") {
        std::vector<FolderEntry> entries;
        ListFolder(upper + "\\*.*", entries);
        int subfolderCount = 0;
        const FolderEntry* last = nullptr;
        for (const FolderEntry& entry : entries) {
            if (!entry.IsFolder() || entry.IsDotEntry()) continue;
            ++subfolderCount;
            last = &entry;
        }
        if (subfolderCount == 1 && last->name == "Shared") {
            const std::string shared = Join(upper, last->name);
            if (last->IsLink()) {
                RemoveLink(shared, *last);
            } else {
                DeleteFolderTree(shared);
            }
        }
    }
    RemoveDirectoryA(upper.c_str());
}

}  // namespace ovrin
