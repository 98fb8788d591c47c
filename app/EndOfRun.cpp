#include "app/EndOfRun.h"

#include <windows.h>

#include <string>

#include "actions/RestartDeletion.h"
#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/RunLog.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace {

const std::size_t kItemsNamed = 10;

std::string EntryText(const ovrin::LeftEntry& entry) {
    return entry.listedName.empty() ? entry.folder : entry.folder + "\\" + entry.listedName;
}

}  // namespace

LeftoverCollector::LeftoverCollector() : previous_(ovrin::SetLeftEntryRecorder(this)) {}
LeftoverCollector::~LeftoverCollector() { ovrin::SetLeftEntryRecorder(previous_); }

void LeftoverCollector::Left(const ovrin::LeftEntry& entry) {
    const bool restartCanFinish = entry.path != nullptr && (entry.reason == ovrin::LeftReason::NotDeleted ||
                                                            entry.reason == ovrin::LeftReason::FolderNotEmptied);
    if (!restartCanFinish) left_.others.push_back(entry.path != nullptr ? entry.path->Text() : EntryText(entry));
    else if (entry.isFolder) left_.folders.push_back(*entry.path);
    else left_.files.push_back(*entry.path);
}

std::string IncompleteRunText(const ovrin::RunRemains& remains) {
    std::string text = ovrin::LoadResourceString(IDS_RUN_INCOMPLETE) + "\n";
    const std::vector<std::string>& items = remains.Items();
    if (!items.empty()) text += ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_ITEMS) + "\n";
    for (std::size_t i = 0; i < items.size() && i < kItemsNamed; ++i) text += items[i] + "\n";
    if (items.size() > kItemsNamed) {
        std::string more = ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_MORE);
        const std::size_t at = more.find("%d");
        if (at != std::string::npos) more.replace(at, 2, std::to_string(items.size() - kItemsNamed));
        text += more + "\n";
    }
    if (remains.InstallFolderUnset()) text += ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_NO_FOLDER) + "\n";
    return text + ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_ADVICE);
}

namespace {

// Every item, not the ten of the last message.
void LogList(const char* head, const std::vector<std::string>& items, bool none) {
    ovrin::LogLine(std::string(head) + (none ? " nothing" : ""));
    for (const std::string& item : items) ovrin::LogLine("    " + item);
}

void LogRemains(const ovrin::RunRemains& remains, const std::vector<std::string>& scheduled) {
    LogList("Remains:", remains.Items(), remains.Empty());
    if (remains.NotRunCount() > 0) {
        ovrin::LogLine("    " + std::to_string(remains.NotRunCount()) + " commands could not run" +
                       (remains.InstallFolderUnset() ? ": the install folder is not known" : ""));
    }
    LogList("Scheduled for the restart:", scheduled, scheduled.empty());
}

int ExitCodeOf(const ovrin::RunRemains& remains, const std::vector<std::string>& scheduled,
               const RunReport& report) {
    if (!remains.Empty()) return exitcode::kIncomplete;
    return !scheduled.empty() || report.DeviceRemoved() ? exitcode::kRestartNeeded : exitcode::kFinished;
}

}  // namespace

int EndCleaningRun(ovrin::CleanupScript& script, const Leftovers& left, RunReport& report) {
    const std::vector<std::string> scheduled = ovrin::ScheduleDeletionAtRestart(left.files, left.folders);
    report.Stop();
    ovrin::RunRemains remains(scheduled);
    for (const ovrin::CheckedPath& file : left.files) remains.Add(file.Text());
    for (const std::string& entry : left.others) remains.Add(entry);
    script.ListRemains(remains);
    LogRemains(remains, scheduled);
    const std::string last = remains.Empty() ? ovrin::LoadResourceString(IDS_CLEANUP_DONE) : IncompleteRunText(remains);
    ovrin::LogLine("Last message: " + last);
    if (!ovrin::CurrentCommandLine().quiet) ovrin::ShowMessageBox(last, MB_OK);
    return ExitCodeOf(remains, scheduled, report);
}
