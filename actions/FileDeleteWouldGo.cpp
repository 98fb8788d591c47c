// The read-only forms of DeleteFileInFolder and RenameFileInFolder (FileDelete.cpp).
#include "actions/WouldGo.h"

namespace ovrin {

std::optional<CheckedPath> FileWouldGo(const std::string& folder, const std::string& name, GuardVerdict* why) {
    const std::optional<CheckedPath> where = PathGuard::Folder(folder, why);
    if (!where) return std::nullopt;
    return PathGuard::FileIn(*where, name, why);
}

bool RenameWouldRun(const std::string& folder, const std::string& currentName, const std::string& newName,
                    GuardVerdict* why) {
    const std::optional<CheckedPath> where = PathGuard::Folder(folder, why);
    if (!where) return false;
    return PathGuard::FileIn(*where, currentName, why) && PathGuard::FileIn(*where, newName, why);
}

}  // namespace ovrin
