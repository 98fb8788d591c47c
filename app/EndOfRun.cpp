/*
 * Sorts what the file actions could not remove and turns it into the run's last message and exit
 * code. While a LeftoverCollector lives, each report lands in one of the lists of Leftovers.
 * EndCleaningRun hands files and folders to the restart, adds up in a RunRemains what is still
 * there, and picks the message by whether that is empty.
 */
#include "app/EndOfRun.h"

#include <windows.h>

#include <string>

#include "actions/RestartDeletion.h"
#include "app/ExitCodes.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace {

// Held-back lines count towards this limit too, after the remaining items.
const std::size_t kItemsNamed = 10;

std::string EntryText(const ovrin::LeftEntry& entry) {
    return entry.listedName.empty() ? entry.folder : entry.folder + "\\" + entry.listedName;
}

// Replaces the first `mark` only, and takes it to be two characters long, as "%d" and "%s" are. A
// text without the mark stays as it is.
void ReplaceOnce(std::string& text, const char* mark, const std::string& by) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, by);
}

}  // namespace

// The recorder that was set before is kept and put back by the destructor, so collectors that
// overlap must be destroyed in reverse order.
LeftoverCollector::LeftoverCollector() : previous_(ovrin::SetLeftEntryRecorder(this)) {}
LeftoverCollector::~LeftoverCollector() { ovrin::SetLeftEntryRecorder(previous_); }

void LeftoverCollector::Left(const ovrin::LeftEntry& entry) {
    // Handled first because such a folder is not yet a leftover: EndCleaningRun decides whether
    // the restart will empty it. Without a path it is not recorded.
    if (entry.reason == ovrin::LeftReason::KeptNotEmpty) {
        if (entry.path != nullptr) left_.keptNotEmpty.push_back(*entry.path);
        return;
    }
    const bool restartCanFinish = entry.path != nullptr && (entry.reason == ovrin::LeftReason::NotDeleted ||
                                                            entry.reason == ovrin::LeftReason::FolderNotEmptied);
    if (!restartCanFinish) left_.others.push_back(entry.path != nullptr ? entry.path->Text() : EntryText(entry));
    else if (entry.isFolder) left_.folders.push_back(*entry.path);
    else left_.files.push_back(*entry.path);
}

std::string HeldBackText(const ovrin::RunRemains::HeldBack& held) {
    std::string text = ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_HELD_BACK);
    // The number goes in first, so that a "%d" within a section name cannot be taken for the mark.
    ReplaceOnce(text, "%d", std::to_string(held.line));
    ReplaceOnce(text, "%s", held.section);
    return text;
}

std::string IncompleteRunText(const ovrin::RunRemains& remains) {
    std::string text = ovrin::LoadResourceString(IDS_RUN_INCOMPLETE) + "\n";
    std::vector<std::string> items = remains.Items();
    for (const ovrin::RunRemains::HeldBack& held : remains.HeldBackLines()) items.push_back(HeldBackText(held));
    if (!items.empty()) text += ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_ITEMS) + "\n";
    for (std::size_t i = 0; i < items.size() && i < kItemsNamed; ++i) text += items[i] + "\n";
    // With 13 items, ten are named above and the closing line gives 13 - 10 = 3.
    if (items.size() > kItemsNamed) {
        std::string more = ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_MORE);
        ReplaceOnce(more, "%d", std::to_string(items.size() - kItemsNamed));
        text += more + "\n";
    }
    if (remains.InstallFolderUnset()) text += ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_NO_FOLDER) + "\n";
    return text + ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_ADVICE);
}

int EndCleaningRun(ovrin::CleanupScript& script, const Leftovers& left) {
    // A folder kept only for what the restart deletes goes after it; where
    // the restart removes no folder (the 95 family) it remains, and says so.
    const std::vector<ovrin::CheckedPath> emptied =
        ovrin::FoldersEmptiedByRestart(left.keptNotEmpty, left.files, left.folders);
    // `left` is const, so the folders to schedule are gathered in a copy, those the restart will
    // empty last.
    std::vector<ovrin::CheckedPath> folders(left.folders);
    folders.insert(folders.end(), emptied.begin(), emptied.end());
    const std::vector<std::string> scheduled = ovrin::ScheduleDeletionAtRestart(left.files, folders);
    ovrin::RunRemains remains(scheduled);
    // Files are added whether or not they were scheduled; `remains` was given the scheduled list
    // to tell them apart.
    for (const ovrin::CheckedPath& file : left.files) remains.Add(file.Text());
    for (const ovrin::CheckedPath& folder : emptied) remains.Add(folder.Text());
    for (const std::string& entry : left.others) remains.Add(entry);
    // The script adds its share before the test below, since Empty() decides both message and exit
    // code.
    script.ListRemains(remains);
    if (remains.Empty()) {
        ovrin::ShowMessageBox(IDS_CLEANUP_DONE, MB_OK);
        return exitcode::kRestartNeeded;
    }
    ovrin::ShowMessageBox(IncompleteRunText(remains), MB_OK);
    return exitcode::kIncomplete;
}
