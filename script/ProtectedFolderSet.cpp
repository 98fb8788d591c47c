#include "script/ProtectedFolderSet.h"

#include "script/PathRules.h"

namespace ovrin {

void ProtectedFolderSet::Add(const std::string& folder) {
    std::string normal = LongNormalPath(folder, names_);
    if (normal.empty()) return;
    named_.insert(normal);
    for (; !normal.empty(); normal = ParentNormal(normal)) {
        if (!texts_.insert(normal).second) break;
        AddIdentity(normal);
    }
}

void ProtectedFolderSet::Clear() {
    named_.clear();
    texts_.clear();
}

bool ProtectedFolderSet::Holds(const std::string& folder) const {
    // A namespace path names whatever the object manager says; it is never
    // compared, only refused.
    if (folder.empty() || RefusePath(folder) == PathRefusal::DeviceForm) return true;
    const std::string slashed = WithBackslashes(folder);
    const bool absolute = slashed.compare(0, 2, "\\\\") == 0 || slashed.compare(1, 2, ":\\") == 0;
    return HoldsReading(folder) || (!absolute && HoldsReading(folder + "\\"));
}

bool ProtectedFolderSet::HoldsReading(const std::string& path) const {
    const std::string normal = LongNormalPath(path, names_);
    if (normal.empty() || IsRootNormal(normal) || texts_.count(normal) != 0) return true;
    return HoldsIdentity(path, normal);
}

}  // namespace ovrin
