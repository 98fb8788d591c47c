#include "actions/ProtectedFolder.h"

#include <windows.h>

#include <set>

#include "actions/FolderIdentity.h"
#include "actions/FolderIdsNow.h"
#include "script/ProtectedFolderSet.h"
#include "script/ScriptText.h"
#include "script/SystemSet.h"

namespace ovrin {

namespace {

// Gathered once, and again when a path names a drive letter that was not
// there then: the walk asks before it enters every folder of a tree, and
// a new drive letter changes how the system names folders it reaches
// (under Wine a folder's volume serial is that of the drive letter that
// reaches it by the longest way). Besides the texts, each folder is known
// by its volume's serial number with its path, and on the NT family by what
// it is when asked (FolderIdsNow.h): a drive letter that no listing of the
// drives shows yet still reaches no protected folder.
class ProtectedSet : public ProtectedFolderSet {
public:
    ProtectedSet() : ProtectedFolderSet(MachineNames()) {
        InitializeCriticalSection(&lock_);
        Gather();
    }

    // `index`, when given, is the folder's own, read by the caller from
    // the folder as the path spells it; it spares opening it again.
    bool HoldsFolder(const std::string& path, const FolderIndex* index) {
        EnterCriticalSection(&lock_);
        if (NamesNewDrive(LocalPath(path))) Gather();
        knownIndex_ = index;
        const bool held = Holds(path);
        knownIndex_ = nullptr;
        LeaveCriticalSection(&lock_);
        return held;
    }

    // The normal text of the protected folder that `folder` is, by its
    // text or by what it is; its own normal text when it is none.
    std::string NamedAs(const std::string& folder) {
        EnterCriticalSection(&lock_);
        if (NamesNewDrive(LocalPath(folder))) Gather();
        std::string normal = LongNormalPath(folder);
        if (!normal.empty() && !KnowsText(normal)) {
            const std::string member = ids_.Which(LocalPath(folder));
            if (!member.empty()) normal = member;
        }
        LeaveCriticalSection(&lock_);
        return normal;
    }

    // The root of the system's own set that `folder` lies in, by NamedAs,
    // and the path below it.
    bool SystemPathOf(const std::string& folder, SystemRoot& root, std::string& relative) {
        const std::string named = NamedAs(folder);
        EnterCriticalSection(&lock_);
        const bool found = !named.empty() && SplitSystemPath(named, roots_, root, relative);
        LeaveCriticalSection(&lock_);
        return found;
    }

    std::vector<std::string> NamedFolders() {
        EnterCriticalSection(&lock_);
        std::vector<std::string> named(Named().begin(), Named().end());
        LeaveCriticalSection(&lock_);
        return named;
    }

protected:
    void AddIdentity(const std::string& normal) override {
        std::string key;
        if (ReadRootedKey(normal, key)) keys_.insert(key);
        ids_.Insert(normal);
    }

    bool HoldsIdentity(const std::string& path, const std::string& normal) const override {
        std::string key;
        if (ReadRootedKey(normal, key) && keys_.count(key) != 0) return true;
        // Opened as spelt, which is the folder the caller goes on to use.
        if (knownIndex_ != nullptr) return ids_.HoldsFolderWithIndex(LocalPath(path), *knownIndex_);
        return ids_.HoldsFolderAt(LocalPath(path));
    }

private:
    void Gather() {
        Clear();
        keys_.clear();
        ids_.Clear();
        drives_ = GetLogicalDrives();
        roots_ = NormalRoots(GatherSystemRoots());
        for (const std::string& folder : GatherProtectedFolders()) Add(folder);
        AddDriveRoots();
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
            ids_.Insert(root);
        }
        SetErrorMode(previousMode);
    }

    // A drive letter the set was not gathered with, and that is there now.
    bool NamesNewDrive(const std::string& path) const {
        if (path.size() < 2 || path[1] != ':') return false;
        const char letter = static_cast<char>(path[0] & ~0x20);  // ASCII letters only
        if (letter < 'A' || letter > 'Z') return false;
        const DWORD bit = 1u << (letter - 'A');
        return (drives_ & bit) == 0 && (GetLogicalDrives() & bit) != 0;
    }

    // The roots as the names the folders' normal texts are compared with.
    static SystemRootTexts NormalRoots(SystemRootTexts roots) {
        for (std::string* text : {&roots.windows, &roots.programFiles, &roots.commonFiles}) {
            if (!text->empty()) *text = LongNormalPath(*text);
        }
        return roots;
    }

    CRITICAL_SECTION lock_;
    DWORD drives_ = 0;
    SystemRootTexts roots_;  // of the system's own set, read with the rest
    std::set<std::string> keys_;
    FolderIdsNow ids_;
    const FolderIndex* knownIndex_ = nullptr;  // set under the lock, for one question
};

ProtectedSet& Protected() {
    static ProtectedSet set;
    return set;
}

}  // namespace

bool IsProtectedFolder(const std::string& folder) { return Protected().HoldsFolder(folder, nullptr); }

bool IsProtectedFolder(const std::string& folder, const FolderIndex& index) {
    return Protected().HoldsFolder(folder, &index);
}

std::vector<std::string> ListProtectedFolders() { return Protected().NamedFolders(); }

bool LiesInWindowsFolder(const std::string& folder) {
    SystemRoot root;
    std::string relative;
    return Protected().SystemPathOf(folder, root, relative) && root == SystemRoot::Windows;
}

bool IsSystemFileIn(const std::string& folder, const std::string& name) {
    SystemRoot root;
    std::string relative;
    if (!Protected().SystemPathOf(folder, root, relative)) return false;
    // The name as the folder holds it: a short name reads as its long one.
    const std::string full = LongNormalPath(LocalPath(folder) + "\\" + name);
    const std::size_t slash = FindLastBackslashAnsi(full);
    const std::string file = slash == std::string::npos ? UpperCopy(name) : full.substr(slash + 1);
    return IsSystemFile(root, relative.empty() ? file : relative + "\\" + file);
}

}  // namespace ovrin
