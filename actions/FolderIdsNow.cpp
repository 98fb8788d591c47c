#include "actions/FolderIdsNow.h"

namespace ovrin {

namespace {

bool SameFolder(const FolderId& a, const FolderId& b) {
    return a.volumeSerial == b.volumeSerial && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

}  // namespace

void FolderIdsNow::Insert(const std::string& path) {
    FolderId id;
    if (ReadFolderId(path, id)) members_.emplace(FolderIndex{id.indexHigh, id.indexLow}, Member{path, id});
}

bool FolderIdsNow::HoldsFolderAt(const std::string& path) const { return !Which(path).empty(); }

std::string FolderIdsNow::Which(const std::string& path) const {
    if (members_.empty()) return std::string();
    FolderIndex index;
    return ReadFolderIndexAt(path, index) ? MemberWithIndex(path, index) : std::string();
}

bool FolderIdsNow::HoldsFolderWithIndex(const std::string& path, const FolderIndex& index) const {
    return !MemberWithIndex(path, index).empty();
}

std::string FolderIdsNow::MemberWithIndex(const std::string& path, const FolderIndex& index) const {
    const auto members = members_.equal_range(index);
    if (members.first == members.second) return std::string();
    FolderId asked;
    if (!ReadFolderId(path, asked)) return std::string();
    for (auto member = members.first; member != members.second; ++member) {
        if (SameFolder(member->second.then, asked)) return member->second.path;
    }
    for (auto member = members.first; member != members.second; ++member) {
        FolderId now;
        if (ReadFolderId(member->second.path, now) && SameFolder(now, asked)) return member->second.path;
    }
    return std::string();
}

}  // namespace ovrin
