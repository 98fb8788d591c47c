// The end of a cleaning run that went ahead: what the actions left is
// scheduled for deletion at the restart where it may be, the run's commands
// are replayed to learn what remains, and the last message says which.
#pragma once

#include <string>
#include <vector>

#include "actions/CheckedPath.h"
#include "actions/LeftEntries.h"
#include "script/CleanupScript.h"

// What the file actions had to leave during the run.
struct Leftovers {
    std::vector<ovrin::CheckedPath> files;    // files that could not be deleted
    std::vector<ovrin::CheckedPath> folders;  // tree folders that stayed
    std::vector<ovrin::CheckedPath> keptNotEmpty;  // FILEKILLFOLDERE folders that held something
    std::vector<std::string> others;          // links, protected folders, unusable names
};

// Gathers what the file actions report as left while it lives. Only an
// entry the guard gave a path and that a restart can finish goes to the
// restart; links are never handed to it, since it might follow them.
class LeftoverCollector : public ovrin::LeftEntryRecorder {
public:
    LeftoverCollector();
    ~LeftoverCollector() override;
    LeftoverCollector(const LeftoverCollector&) = delete;
    LeftoverCollector& operator=(const LeftoverCollector&) = delete;
    void Left(const ovrin::LeftEntry& entry) override;
    const Leftovers& Take() const { return left_; }

private:
    Leftovers left_;
    ovrin::LeftEntryRecorder* previous_;
};

// Shows 107 when nothing remains unscheduled, else the incomplete-run
// message; returns the exit code of the run.
int EndCleaningRun(ovrin::CleanupScript& script, const Leftovers& left);

// The incomplete-run message for `remains`: up to ten items by name, the
// lines a cut line held back among them.
std::string IncompleteRunText(const ovrin::RunRemains& remains);

// "Section Tavik, line 12: not run (...)", for the message and the log.
std::string HeldBackText(const ovrin::RunRemains::HeldBack& held);
