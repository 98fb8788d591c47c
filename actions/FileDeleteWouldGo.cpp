// The read-only forms of DeleteFileInFolder and RenameFileInFolder (FileDelete.cpp).
#include "actions/FileDelete.h"
#include "actions/WouldGo.h"

namespace ovrin {

// The name is checked only inside a folder that has passed its own check, so a refused folder ends
// it before the name is looked at.
std::optional<CheckedPath> FileWouldGo(const std::string& folder, const std::string& name, GuardVerdict* why) {
    const std::optional<CheckedPath> where = PathGuard::Folder(folder, why);
    if (!where) return std::nullopt;
    return PathGuard::FileIn(*where, name, why);
}

std::optional<Rename> RenameWouldRun(const std::string& folder, const std::string& currentName,
                                     const std::string& newName, GuardVerdict* why) {
    const std::optional<CheckedPath> where = PathGuard::Folder(folder, why);
    if (!where) return std::nullopt;
    const std::optional<CheckedPath> current = PathGuard::FileIn(*where, currentName, why);
    // The new name is checked only once the current one has passed, so after a refusal `why` is
    // not handed to another check.
    const std::optional<CheckedPath> target = current ? PathGuard::FileIn(*where, newName, why) : std::nullopt;
    if (!current || !target) return std::nullopt;
    // True for "A.TXT" to "a.txt" when that file exists, so a target already there can be told
    // from the file itself.
    return Rename{*current, *target, NameTheSameFile(*current, *target)};
}

}  // namespace ovrin
