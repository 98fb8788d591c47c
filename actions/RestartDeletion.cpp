#include "actions/RestartDeletion.h"

#include <windows.h>

#include <algorithm>
#include <set>

#include "actions/GuardedFileSystem.h"
#include "actions/PathLinks.h"
#include "actions/Platform.h"
#include "actions/WininitFile.h"
#include "script/CommandOutcome.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

std::size_t Depth(const CheckedPath& path) {
    return std::count(path.Text().begin(), path.Text().end(), '\\');
}

// Windows 95 exports no MoveFileExA that works, and the 95 family's
// kernel may not export it at all.
using MoveFileExFunction = BOOL(WINAPI*)(LPCSTR, LPCSTR, DWORD);

void ScheduleWithMoveFileEx(const std::vector<CheckedPath>& paths, std::vector<std::string>& scheduled) {
    const auto moveFileEx = CallAs<MoveFileExFunction>(CurrentPlatform().calls.moveFileEx);
    if (moveFileEx == nullptr) return;
    for (const CheckedPath& path : paths) {
        if (moveFileEx(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) scheduled.push_back(path.Text());
    }
}

std::string WininitPath() {
    char folder[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    std::string path(folder, length);
    if (path.back() != '\\') path += '\\';
    return path + "WININIT.INI";
}

// WININIT runs in real mode before Windows starts: it knows 8.3 names only.
// WritePrivateProfileStringA would replace an earlier NUL= line, and the
// profile calls rewrite a whole section without its comments and bare
// lines, so the lines are added to the file's text.
void ScheduleWithWininit(const std::vector<CheckedPath>& files, std::vector<std::string>& scheduled) {
    const std::string ini = WininitPath();
    if (ini.empty()) return;
    std::vector<std::string> lines;
    std::vector<std::string> added;
    for (const CheckedPath& file : files) {
        char shortPath[MAX_PATH + 1] = {};
        const DWORD length = GetShortPathNameA(file.c_str(), shortPath, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) continue;
        lines.push_back("NUL=" + std::string(shortPath, length));
        added.push_back(file.Text());
    }
    if (added.empty() || !AddRenameLines(ini, lines)) return;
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

std::vector<std::string> WhatTheRestartRemoves(const std::vector<std::string>& scheduled,
                                               const std::vector<CheckedPath>& deepestFirst) {
    std::set<std::string> going;
    for (const std::string& path : scheduled) going.insert(UpperCopy(path));
    for (const CheckedPath& folder : deepestFirst) {
        const std::string key = UpperCopy(folder.Text());
        if (going.count(key) != 0 && !EverythingInItGoes(folder, going)) going.erase(key);
    }
    std::vector<std::string> removed;
    for (const std::string& path : scheduled) {
        if (going.count(UpperCopy(path)) != 0) removed.push_back(path);
    }
    return removed;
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
    // subfolders must be queued before it.
    std::vector<CheckedPath> deepestFirst(folders);
    std::stable_sort(deepestFirst.begin(), deepestFirst.end(),
                     [](const CheckedPath& a, const CheckedPath& b) { return Depth(a) > Depth(b); });
    ScheduleWithMoveFileEx(files, scheduled);
    ScheduleWithMoveFileEx(deepestFirst, scheduled);
    return Told(WhatTheRestartRemoves(scheduled, deepestFirst));
}

}  // namespace ovrin
