// The decisions of DeleteFileInFolder and RenameFileInFolder (FileDelete.cpp).
#include "actions/FileDelete.h"
#include "actions/WouldGo.h"

namespace ovrin {

FileInFolder FileWouldGo(const std::string& folder, const std::string& name, GuardVerdict* why) {
    FileInFolder found;
    found.folder = PathGuard::Folder(folder, why);
    if (found.folder) found.file = PathGuard::RemovableFile(*found.folder, name, why);
    return found;
}

std::optional<Rename> RenameWouldRun(const std::string& folder, const std::string& currentName,
                                     const std::string& newName, GuardVerdict* why) {
    if (folder.empty() || currentName.empty() || newName.empty()) return std::nullopt;
    const std::optional<CheckedPath> where = PathGuard::Folder(folder, why);
    if (!where) return std::nullopt;
    // Both names pass the guard, each refusal told.
    GuardVerdict currentWhy;
    GuardVerdict targetWhy;
    const std::optional<CheckedPath> current = PathGuard::RemovableFile(*where, currentName, &currentWhy);
    const std::optional<CheckedPath> target = PathGuard::RemovableFile(*where, newName, &targetWhy);
    if (why != nullptr) *why = currentWhy.Refused() ? currentWhy : targetWhy;
    if (!current || !target) return std::nullopt;
    // Two names of one file (the same name in another case, or its short
    // name): deleting the target would delete the file itself.
    return Rename{*current, *target, NameTheSameFile(*current, *target)};
}

}  // namespace ovrin
