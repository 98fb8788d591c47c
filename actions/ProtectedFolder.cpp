#include "actions/ProtectedFolder.h"

#include <set>

#include "actions/FolderIdentity.h"
#include "script/ProtectedFolderSet.h"

namespace ovrin {

namespace {

// Computed once: the folders do not move while the tool runs, and the walk
// asks again before it enters every folder of a tree. Besides the texts,
// each folder is known by its volume's serial number with its path, and
// on the NT family by its file identity.
class ProtectedSet : public ProtectedFolderSet {
public:
    ProtectedSet() : ProtectedFolderSet(MachineNames()) {
        for (const std::string& folder : GatherProtectedFolders()) Add(folder);
    }

protected:
    void AddIdentity(const std::string& normal) override {
        std::string key;
        if (ReadRootedKey(normal, key)) keys_.insert(key);
        FolderId id;
        if (ReadFolderId(normal, id)) ids_.Insert(id);
    }

    bool HoldsIdentity(const std::string& path, const std::string& normal) const override {
        std::string key;
        if (ReadRootedKey(normal, key) && keys_.count(key) != 0) return true;
        // Opened as spelt, which is the folder the caller goes on to use.
        return ids_.HoldsFolderAt(LocalPath(path));
    }

private:
    std::set<std::string> keys_;
    FolderIdSet ids_;
};

const ProtectedSet& Protected() {
    static const ProtectedSet set;
    return set;
}

}  // namespace

bool IsProtectedFolder(const std::string& folder) { return Protected().Holds(folder); }

std::vector<std::string> ListProtectedFolders() {
    return std::vector<std::string>(Protected().Named().begin(), Protected().Named().end());
}

}  // namespace ovrin
