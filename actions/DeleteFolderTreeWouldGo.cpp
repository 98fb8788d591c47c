// The decisions of DeleteFolderTree and DeleteFolderIfEmpty (DeleteFolderTree.cpp).
#include "actions/GuardedFileSystem.h"
#include "actions/WouldGo.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// Whether the folder's one subfolder is Shared, which DeleteFolderIfEmpty
// removes first from a folder whose name ends in OVRIN.
bool OnlySubfolderIsShared(const CheckedPath& folder) {
    std::vector<FolderEntry> entries;
    ListFolderAt(folder, entries);
    int subfolderCount = 0;
    const FolderEntry* last = nullptr;
    for (const FolderEntry& entry : entries) {
        if (!entry.IsFolder() || entry.IsDotEntry()) continue;
        ++subfolderCount;
        last = &entry;
    }
    return subfolderCount == 1 && last->name == "Shared";
}

}  // namespace

// The named folder itself: nothing when it is missing or a file; when it
// is a link, the link alone.
std::optional<FolderTreeFound> FolderTreeWouldGo(const std::string& folder, GuardVerdict* why) {
    const std::optional<CheckedPath> checked = PathGuard::RemovableFolder(folder, why);
    if (!checked) return std::nullopt;
    const DWORD attributes = AttributesAt(*checked);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return FolderTreeFound{*checked, FolderTree::Missing};
    }
    const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    return FolderTreeFound{*checked, isLink ? FolderTree::Link : FolderTree::Tree};
}

// The suffix is read from the text as given: a trailing backslash fails it.
std::optional<FolderIfEmpty> FolderIfEmptyWouldGo(const std::string& folder, GuardVerdict* why) {
    const std::string upper = UpperCopy(folder);
    const std::optional<CheckedPath> checked = PathGuard::RemovableFolder(upper, why);
    if (!checked) return std::nullopt;
    FolderIfEmpty result{*checked, upper};
    const DWORD attributes = AttributesAt(*checked);
    result.isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    result.isLink = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    result.sharedGoesFirst = !result.isLink && Right(upper, 5) == "OVRIN" && OnlySubfolderIsShared(*checked);
    return result;
}

}  // namespace ovrin
