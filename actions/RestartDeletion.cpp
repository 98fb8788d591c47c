#include "actions/RestartDeletion.h"

#include <windows.h>

#include <algorithm>
#include <set>

#include "actions/GuardedFileSystem.h"
#include "actions/PathLinks.h"
#include "actions/Platform.h"
#include "actions/RegistryValueData.h"
#include "script/CommandOutcome.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

std::size_t Depth(const CheckedPath& path) {
    return std::count(path.Text().begin(), path.Text().end(), '\\');
}

// The deletions already queued, by MoveFileExA's own record: pairs of a
// source ("\\??\\" and the path) and a target, empty for a deletion.
std::set<std::string> PendingDeletions() {
    std::set<std::string> pending;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS) {
        return pending;
    }
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG error = 0;
    const bool read = ReadValueData(key, "PendingFileRenameOperations", type, data, error) && type == REG_MULTI_SZ;
    RegCloseKey(key);
    if (!read) return pending;
    const std::vector<std::string> strings = SplitListData(data);
    for (std::size_t i = 0; i + 1 < strings.size(); i += 2) {
        std::string source = strings[i];
        if (!strings[i + 1].empty() || source.empty()) continue;
        if (source.compare(0, 4, "\\??\\") == 0) source.erase(0, 4);
        pending.insert(UpperCopy(source));
    }
    return pending;
}

// Windows 95 exports no MoveFileExA that works, and the 95 family's
// kernel may not export it at all. A path queued already (an earlier run
// of the tool) is not queued again: it goes at the restart all the same.

class MoveFileExQueue {
public:
    MoveFileExQueue()
        : moveFileEx_(CallAs<MoveFileExFunction>(CurrentPlatform().calls.moveFileEx)),
          pending_(PendingDeletions()) {}

    bool Queue(const CheckedPath& path) {
        if (pending_.count(UpperCopy(path.Text())) != 0) return true;
        return moveFileEx_ != nullptr && ScheduleDeletionAt(path, moveFileEx_);
    }

private:
    MoveFileExFunction moveFileEx_;
    std::set<std::string> pending_;
};

void ScheduleWithWininit(const std::vector<CheckedPath>& files, std::vector<std::string>& scheduled) {
    const std::vector<std::string> added = ScheduleDeletionInWininit(files);
    scheduled.insert(scheduled.end(), added.begin(), added.end());
}

// Deepest first, so a folder's subfolders are judged before it.
bool EverythingInItGoes(const CheckedPath& folder, const std::set<std::string>& going) {
    std::vector<FolderEntry> entries;
    if (!ListFolderAt(folder, entries)) return false;
    for (const FolderEntry& entry : entries) {
        if (entry.IsDotEntry()) continue;
        if (going.count(UpperCopy(folder.Text() + "\\" + entry.name)) == 0) return false;
    }
    return true;
}

std::vector<std::string> Told(std::vector<std::string> removed) {
    for (const std::string& path : removed) ReportOutcome(Outcome::Scheduled, path);
    return removed;
}

// A path checked when the run met it may lead elsewhere by the end of the
// run: a folder on its way replaced by a link while a prompt waited.
std::vector<CheckedPath> WithoutLinksOnTheWay(const std::vector<CheckedPath>& paths) {
    std::vector<CheckedPath> kept;
    for (const CheckedPath& path : paths) {
        if (!WayHoldsLink(path.Text(), true)) kept.push_back(path);
    }
    return kept;
}

std::set<std::string> UpperTexts(const std::vector<CheckedPath>& paths) {
    std::set<std::string> texts;
    for (const CheckedPath& path : paths) texts.insert(UpperCopy(path.Text()));
    return texts;
}

}  // namespace

std::vector<CheckedPath> FoldersEmptiedByRestart(const std::vector<CheckedPath>& keptNotEmpty,
                                                 const std::vector<CheckedPath>& files,
                                                 const std::vector<CheckedPath>& folders) {
    std::set<std::string> going = UpperTexts(files);
    const std::set<std::string> treeFolders = UpperTexts(folders);
    going.insert(treeFolders.begin(), treeFolders.end());
    std::vector<CheckedPath> deepestFirst(keptNotEmpty);
    std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                     [](const CheckedPath& a, const CheckedPath& b) { return Depth(a) > Depth(b); });
    std::vector<CheckedPath> emptied;
    for (const CheckedPath& folder : deepestFirst) {
        if (going.count(UpperCopy(folder.Text())) != 0 || !EverythingInItGoes(folder, going)) continue;
        going.insert(UpperCopy(folder.Text()));
        emptied.push_back(folder);
    }
    return emptied;
}

std::vector<std::string> ScheduleDeletionAtRestart(const std::vector<CheckedPath>& allFiles,
                                                   const std::vector<CheckedPath>& allFolders) {
    const std::vector<CheckedPath> files = WithoutLinksOnTheWay(allFiles);
    const std::vector<CheckedPath> folders = WithoutLinksOnTheWay(allFolders);
    std::vector<std::string> scheduled;
    if (CurrentPlatform().family95) {
        ScheduleWithWininit(files, scheduled);
        return Told(scheduled);
    }
    // A folder goes at the restart only once it is empty: its files and its
    // subfolders must be queued before it, and a folder that would still
    // hold something then is not queued at all.
    std::vector<CheckedPath> deepestFirst(folders);
    std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                     [](const CheckedPath& a, const CheckedPath& b) { return Depth(a) > Depth(b); });
    MoveFileExQueue queue;
    std::set<std::string> going;
    for (const CheckedPath& file : files) {
        if (!queue.Queue(file)) continue;
        scheduled.push_back(file.Text());
        going.insert(UpperCopy(file.Text()));
    }
    for (const CheckedPath& folder : deepestFirst) {
        if (!EverythingInItGoes(folder, going) || !queue.Queue(folder)) continue;
        scheduled.push_back(folder.Text());
        going.insert(UpperCopy(folder.Text()));
    }
    return Told(scheduled);
}

}  // namespace ovrin
