// The end of a cleaning run that went ahead: what the actions left is
// scheduled for deletion at the restart where it may be, the run's commands
// are replayed to learn what remains, and the last message says which.
#pragma once

#include <string>
#include <vector>

#include "actions/CheckedPath.h"
#include "actions/LeftEntries.h"
#include "app/RunReport.h"
#include "script/CleanupScript.h"

namespace ovrin {

// What the file actions had to leave during the run.
struct Leftovers {
    std::vector<CheckedPath> files;    // files that could not be deleted
    std::vector<CheckedPath> folders;  // tree folders that stayed
    std::vector<CheckedPath> keptNotEmpty;  // FILEKILLFOLDERE folders that held something
    std::vector<std::string> others;          // links, protected folders, unusable names
};

// Gathers what the file actions report as left while it lives. Only an
// entry the guard gave a path and that a restart can finish goes to the
// restart; links are never handed to it, since it might follow them.
class LeftoverCollector : public LeftEntryRecorder {
public:
    LeftoverCollector();
    ~LeftoverCollector() override;
    LeftoverCollector(const LeftoverCollector&) = delete;
    LeftoverCollector& operator=(const LeftoverCollector&) = delete;
    void Left(const LeftEntry& entry) override;
    const Leftovers& Take() const { return left_; }

private:
    Leftovers left_;
    LeftEntryRecorder* previous_;
};

// Schedules what is left for the restart while `report` still hears the
// actions, stops it, and finds what remains. Shows 107 when nothing
// remains unscheduled, else the incomplete-run message, unless the run is
// `quiet`; the log gets that message, all that remains and all that was
// scheduled. Returns the run's exit code:
// 1603 when something remains, else 3010 when the restart has work to do
// (something scheduled, or a driver's device removed), else 0.
int EndCleaningRun(CleanupScript& script, const Leftovers& left, RunReport& report, bool quiet);

// The incomplete-run message for `remains`: up to ten items by name, the
// lines a cut line held back among them.
std::string IncompleteRunText(const RunRemains& remains);

// "Section Tavik, line 12: not run (...)", for the message and the log.
std::string HeldBackText(const RunRemains::HeldBack& held);

}  // namespace ovrin
