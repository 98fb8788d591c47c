/*
 * Collects what the file actions leave behind and turns it into the last message and exit code of
 * a run. A LeftoverCollector has to be alive while the actions run, as it receives their reports
 * through a recorder callback. EndCleaningRun then takes the gathered lists, schedules deletions,
 * works out what remains and chooses between the two endings.
 */
#include "app/RunEnding.h"

#include <windows.h>

#include <cstdio>

#include "actions/RestartDeletion.h"
#include "actions/RunLeftovers.h"
#include "app/ExitCodes.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace {

const std::size_t kItemsNamed = 10;

// The context is the pointer given along with this callback when it was registered, and must point
// to a Leftovers.
void Collect(ovrin::LeftKind kind, const std::string& path, void* context) {
    Leftovers& left = *static_cast<Leftovers*>(context);
    switch (kind) {
    case ovrin::LeftKind::File: left.files.push_back(path); break;
    case ovrin::LeftKind::Folder: left.folders.push_back(path); break;
    case ovrin::LeftKind::Unsafe: left.unsafe.push_back(path); break;
    }
}

}  // namespace

// The recorder keeps the address of this object's own list, so the destructor has to unregister it
// before the list goes. It sets null and does not restore an earlier recorder, so collectors must
// not overlap.
LeftoverCollector::LeftoverCollector() { ovrin::SetLeftoverRecorder(Collect, &left_); }
LeftoverCollector::~LeftoverCollector() { ovrin::SetLeftoverRecorder(nullptr, nullptr); }

std::string IncompleteRunText(const ovrin::RunRemains& remains) {
    std::string text = ovrin::LoadResourceString(IDS_RUN_INCOMPLETE) + "\n";
    const std::vector<std::string>& items = remains.Items();
    for (std::size_t i = 0; i < items.size() && i < kItemsNamed; ++i) text += items[i] + "\n";
    // With 13 items, ten are named and this line reports the other 3; with exactly ten it is left
    // out.
    if (items.size() > kItemsNamed) {
        char more[256] = {};
        std::snprintf(more, sizeof more, ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_MORE).c_str(),
                      static_cast<int>(items.size() - kItemsNamed));
        text += std::string(more) + "\n";
    }
    if (remains.InstallFolderUnset()) text += ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_NO_FOLDER) + "\n";
    return text + ovrin::LoadResourceString(IDS_RUN_INCOMPLETE_ADVICE);
}

int EndCleaningRun(ovrin::CleanupScript& script, const Leftovers& left) {
    // Scheduling comes first because the remains are built from the list it returns. The left
    // files and unsafe entries are added next, and the script adds its own before the test for
    // emptiness.
    const std::vector<std::string> scheduled = ovrin::ScheduleDeletionAtRestart(left.files, left.folders);
    ovrin::RunRemains remains(scheduled);
    for (const std::string& file : left.files) remains.Add(file);
    for (const std::string& entry : left.unsafe) remains.Add(entry);
    script.ListRemains(remains);
    if (remains.Empty()) {
        ovrin::ShowMessageBox(IDS_CLEANUP_DONE, MB_OK);
        return exitcode::kRestartNeeded;
    }
    ovrin::ShowMessageBox(IncompleteRunText(remains), MB_OK);
    return exitcode::kIncomplete;
}
