#include "actions/ProtectedFolder.h"

#include <set>

#include "actions/FolderIdentity.h"
#include "script/PathRules.h"

namespace ovrin {

namespace {

// Computed once: the folders do not move while the tool runs, and the walk
// asks again before it enters every folder of a tree.
class ProtectedSet {
public:
    ProtectedSet() {
        for (const std::string& folder : GatherProtectedFolders()) Add(folder);
    }

    bool Holds(const std::string& path) const {
        const std::string normal = LongNormalPath(path);
        if (normal.empty() || IsRootNormal(normal) || texts_.count(normal) != 0) return true;
        std::string key;
        if (ReadRootedKey(normal, key) && keys_.count(key) != 0) return true;
        // Opened as spelt, which is the folder the caller goes on to use.
        return ids_.HoldsFolderAt(LocalPath(path));
    }

    const std::set<std::string>& Named() const { return named_; }

private:
    // The folder and every folder above it.
    void Add(const std::string& folder) {
        std::string normal = LongNormalPath(folder);
        if (normal.empty()) return;
        named_.insert(normal);
        for (; !normal.empty(); normal = ParentNormal(normal)) {
            if (!texts_.insert(normal).second) break;
            std::string key;
            if (ReadRootedKey(normal, key)) keys_.insert(key);
            FolderId id;
            if (ReadFolderId(normal, id)) ids_.Insert(id);
        }
    }

    std::set<std::string> named_;
    std::set<std::string> texts_;
    std::set<std::string> keys_;
    FolderIdSet ids_;
};

const ProtectedSet& Protected() {
    static const ProtectedSet set;
    return set;
}

}  // namespace

bool IsProtectedFolder(const std::string& folder) {
    // A namespace path names whatever the object manager says; it is never
    // compared, only refused.
    if (folder.empty() || RefusePath(folder) == PathRefusal::DeviceForm) return true;
    // "C:" made full is the current folder of C:, yet a listing of
    // "C:" + "\*.*" is the root's: a path that is not plainly absolute is
    // read both ways.
    const std::string slashed = WithBackslashes(folder);
    const bool absolute = slashed.compare(0, 2, "\\\\") == 0 || slashed.compare(1, 2, ":\\") == 0;
    return Protected().Holds(folder) || (!absolute && Protected().Holds(folder + "\\"));
}

std::vector<std::string> ListProtectedFolders() {
    return std::vector<std::string>(Protected().Named().begin(), Protected().Named().end());
}

}  // namespace ovrin
