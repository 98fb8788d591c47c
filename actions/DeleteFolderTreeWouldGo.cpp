// The read-only forms of DeleteFolderTree and DeleteFolderIfEmpty (DeleteFolderTree.cpp).
#include "actions/GuardedFileSystem.h"
#include "actions/WouldGo.h"
#include "script/ScriptText.h"

namespace ovrin {

// Empty means the guard refused the path; a missing folder and a plain file both give Missing,
// since the deletion does nothing for either.
std::optional<FolderTree> FolderTreeWouldGo(const std::string& folder, GuardVerdict* why) {
    const std::optional<CheckedPath> checked = PathGuard::RemovableFolder(folder, why);
    if (!checked) return std::nullopt;
    const DWORD attributes = AttributesAt(*checked);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FolderTree::Missing;
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? FolderTree::Link : FolderTree::Tree;
}

std::optional<FolderIfEmpty> FolderIfEmptyWouldGo(const std::string& folder, GuardVerdict* why) {
    FolderIfEmpty result;
    result.folder = UpperCopy(folder);
    const std::optional<CheckedPath> checked = PathGuard::RemovableFolder(result.folder, why);
    if (!checked) return std::nullopt;
    const DWORD attributes = AttributesAt(*checked);
    // A failed query returns all bits set, so without the first test a missing folder would count
    // as a link.
    result.isLink = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // The test runs on the upper-cased text: "C:\Ovrin" matches, "C:\Ovrin\" ends in "VRIN\" and
    // does not. A link drops out first, so its target is not listed.
    result.sharedGoesFirst = !result.isLink && Right(result.folder, 5) == "OVRIN" && OnlySubfolderIsShared(*checked);
    return result;
}

}  // namespace ovrin
