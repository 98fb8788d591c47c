#include "actions/ProtectedFolder.h"

#include <windows.h>

#include <set>

#include "actions/FolderIdentity.h"
#include "script/PathRules.h"

namespace ovrin {

namespace {

// Gathered once, and again when a path names a drive letter that was not
// there then: the walk asks before it enters every folder of a tree, and
// a new drive letter changes how the system names folders it reaches
// (under Wine a folder's volume serial is that of the drive letter that
// reaches it by the longest way).
class ProtectedSet {
public:
    ProtectedSet() {
        InitializeCriticalSection(&lock_);
        Gather();
    }
    ProtectedSet(const ProtectedSet&) = delete;
    ProtectedSet& operator=(const ProtectedSet&) = delete;

    bool Holds(const std::string& path) {
        const std::string normal = LongNormalPath(path);
        if (normal.empty() || IsRootNormal(normal)) return true;
        EnterCriticalSection(&lock_);
        if (NamesNewDrive(normal)) Gather();
        bool held = texts_.count(normal) != 0;
        std::string key;
        if (!held && ReadRootedKey(normal, key)) held = keys_.count(key) != 0;
        FolderId id;
        if (!held && ReadFolderId(normal, id)) held = ids_.count(id) != 0;
        LeaveCriticalSection(&lock_);
        return held;
    }

    std::vector<std::string> Named() {
        EnterCriticalSection(&lock_);
        std::vector<std::string> named(named_.begin(), named_.end());
        LeaveCriticalSection(&lock_);
        return named;
    }

private:
    void Gather() {
        named_.clear();
        texts_.clear();
        keys_.clear();
        ids_.clear();
        drives_ = GetLogicalDrives();
        for (const std::string& folder : GatherProtectedFolders()) Add(folder);
        AddDriveRoots();
    }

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
            if (ReadFolderId(normal, id)) ids_.insert(id);
        }
    }

    // A folder that is a drive's root under another name (a drive letter
    // for a folder above it, a volume mounted in a folder) is told by the
    // root's identity. Drives that may hold no medium are not asked: the
    // ask would wait for one.
    void AddDriveRoots() {
        const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            if ((drives_ & (1u << (letter - 'A'))) == 0) continue;
            const std::string root = std::string(1, letter) + ":\\";
            const UINT type = GetDriveTypeA(root.c_str());
            if (type == DRIVE_REMOVABLE || type == DRIVE_CDROM || type == DRIVE_NO_ROOT_DIR) continue;
            FolderId id;
            if (ReadFolderId(root, id)) ids_.insert(id);
        }
        SetErrorMode(previousMode);
    }

    // A drive letter the set was not gathered with, and that is there now.
    bool NamesNewDrive(const std::string& normal) const {
        if (normal.size() < 2 || normal[1] != ':' || normal[0] < 'A' || normal[0] > 'Z') return false;
        const DWORD bit = 1u << (normal[0] - 'A');
        return (drives_ & bit) == 0 && (GetLogicalDrives() & bit) != 0;
    }

    CRITICAL_SECTION lock_;
    DWORD drives_ = 0;
    std::set<std::string> named_;
    std::set<std::string> texts_;
    std::set<std::string> keys_;
    std::set<FolderId> ids_;
};

ProtectedSet& Protected() {
    static ProtectedSet set;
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

std::vector<std::string> ListProtectedFolders() { return Protected().Named(); }

}  // namespace ovrin
