#include "app/EndOfRun.h"

#include <windows.h>

#include <string>

#include "actions/RestartDeletion.h"
#include "app/EveryUserRun.h"
#include "app/ExitCodes.h"
#include "app/RunLog.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

namespace {

// Held-back lines count towards this limit too, after the remaining items.
const std::size_t kItemsNamed = 10;

std::string EntryText(const LeftEntry& entry) {
    return entry.listedName.empty() ? entry.folder : entry.folder + "\\" + entry.listedName;
}

// Replaces the first `mark` only, and takes it to be two characters long, as "%d" and "%s" are. A
// text without the mark stays as it is.
void ReplaceOnce(std::string& text, const char* mark, const std::string& by) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, by);
}

}  // namespace

LeftoverCollector::LeftoverCollector() : previous_(SetLeftEntryRecorder(this)) {}
LeftoverCollector::~LeftoverCollector() { SetLeftEntryRecorder(previous_); }

void LeftoverCollector::Left(const LeftEntry& entry) {
    if (entry.reason == LeftReason::KeptNotEmpty) {
        if (entry.path != nullptr) left_.keptNotEmpty.push_back(*entry.path);
        return;
    }
    const bool restartCanFinish = entry.path != nullptr && (entry.reason == LeftReason::NotDeleted ||
                                                            entry.reason == LeftReason::FolderNotEmptied);
    if (!restartCanFinish) left_.others.push_back(entry.path != nullptr ? entry.path->Text() : EntryText(entry));
    else if (entry.isFolder) left_.folders.push_back(*entry.path);
    else left_.files.push_back(*entry.path);
}

std::string HeldBackText(const RunRemains::HeldBack& held) {
    std::string text = LoadResourceString(IDS_RUN_INCOMPLETE_HELD_BACK);
    ReplaceOnce(text, "%d", std::to_string(held.line));
    ReplaceOnce(text, "%s", held.section);
    return text;
}

std::string IncompleteRunText(const RunRemains& remains) {
    std::string text = LoadResourceString(IDS_RUN_INCOMPLETE) + "\n";
    std::vector<std::string> items = remains.Items();
    for (const RunRemains::HeldBack& held : remains.HeldBackLines()) items.push_back(HeldBackText(held));
    if (!items.empty()) text += LoadResourceString(IDS_RUN_INCOMPLETE_ITEMS) + "\n";
    for (std::size_t i = 0; i < items.size() && i < kItemsNamed; ++i) text += items[i] + "\n";
    if (items.size() > kItemsNamed) {
        std::string more = LoadResourceString(IDS_RUN_INCOMPLETE_MORE);
        ReplaceOnce(more, "%d", std::to_string(items.size() - kItemsNamed));
        text += more + "\n";
    }
    if (remains.InstallFolderUnset()) text += LoadResourceString(IDS_RUN_INCOMPLETE_NO_FOLDER) + "\n";
    return text + LoadResourceString(IDS_RUN_INCOMPLETE_ADVICE);
}

namespace {

// Every item, not the ten of the last message, and every line a cut line
// held back.
void LogRemains(const RunRemains& remains, const std::vector<std::string>& scheduled) {
    LogLine(remains.Empty() ? "Remains: nothing" : "Remains:");
    for (const std::string& item : remains.Items()) LogLine("    " + item);
    for (const RunRemains::HeldBack& held : remains.HeldBackLines()) LogLine("    " + HeldBackText(held));
    if (remains.NotRunCount() > 0) {
        LogLine("    " + std::to_string(remains.NotRunCount()) + " commands could not run" +
                       (remains.InstallFolderUnset() ? ": the install folder is not known" : ""));
    }
    LogLine(scheduled.empty() ? "Scheduled for the restart: nothing" : "Scheduled for the restart:");
    for (const std::string& item : scheduled) LogLine("    " + item);
}

int ExitCodeOf(const RunRemains& remains, const std::vector<std::string>& scheduled,
               const RunReport& report) {
    if (!remains.Empty()) return exitcode::kIncomplete;
    return !scheduled.empty() || report.DeviceRemoved() ? exitcode::kRestartNeeded : exitcode::kFinished;
}

}  // namespace

int EndCleaningRun(CleanupScript& script, const Leftovers& left, RunReport& report, bool quiet) {
    // A folder kept only for what the restart deletes goes after it; where
    // the restart removes no folder (the 95 family) it remains, and says so.
    const std::vector<CheckedPath> emptied =
        FoldersEmptiedByRestart(left.keptNotEmpty, left.files, left.folders);
    std::vector<CheckedPath> folders(left.folders);
    folders.insert(folders.end(), emptied.begin(), emptied.end());
    const std::vector<std::string> scheduled = ScheduleDeletionAtRestart(left.files, folders);
    report.Stop();
    RunRemains remains(scheduled);
    for (const CheckedPath& file : left.files) remains.Add(file.Text());
    for (const CheckedPath& folder : emptied) remains.Add(folder.Text());
    for (const std::string& entry : left.others) remains.Add(entry);
    ListRemainsOfEveryUser(script, remains);
    LogRemains(remains, scheduled);
    const std::string last = remains.Empty() ? LoadResourceString(IDS_CLEANUP_DONE) : IncompleteRunText(remains);
    LogLine("Last message: " + last);
    if (!quiet) ShowMessageBox(last, MB_OK);
    return ExitCodeOf(remains, scheduled, report);
}

}  // namespace ovrin
