#include "actions/FolderIdsNow.h"

namespace ovrin {

namespace {

bool SameFolder(const FolderId& a, const FolderId& b) {
    return a.volumeSerial == b.volumeSerial && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

}  // namespace

void FolderIdsNow::Insert(const std::string& path) {
    FolderIndex index;
    if (ReadFolderIndexAt(path, index)) members_.emplace(index, path);
}

bool FolderIdsNow::HoldsFolderAt(const std::string& path) const {
    if (members_.empty()) return false;
    FolderIndex index;
    return ReadFolderIndexAt(path, index) && HoldsFolderWithIndex(path, index);
}

bool FolderIdsNow::HoldsFolderWithIndex(const std::string& path, const FolderIndex& index) const {
    const auto members = members_.equal_range(index);
    if (members.first == members.second) return false;
    FolderId asked;
    if (!ReadFolderId(path, asked)) return false;
    for (auto member = members.first; member != members.second; ++member) {
        FolderId now;
        if (ReadFolderId(member->second, now) && SameFolder(now, asked)) return true;
    }
    return false;
}

}  // namespace ovrin
