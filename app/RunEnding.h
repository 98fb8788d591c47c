// The end of a cleaning run that went ahead: what the actions left is
// scheduled for deletion at the restart where it may be, the run's commands
// are replayed to learn what remains, and the last message says which.
#pragma once

#include <string>
#include <vector>

#include "script/CleanupScript.h"

// What the file actions had to leave during the run.
struct Leftovers {
    std::vector<std::string> files;    // paths the guards allowed
    std::vector<std::string> folders;  // tree folders that could not be removed
    std::vector<std::string> unsafe;   // entries with no path the tool may act on
};

// Gathers what the file actions report as left while it lives.
class LeftoverCollector {
public:
    LeftoverCollector();
    ~LeftoverCollector();
    LeftoverCollector(const LeftoverCollector&) = delete;
    LeftoverCollector& operator=(const LeftoverCollector&) = delete;
    Leftovers Take() const { return left_; }

private:
    Leftovers left_;
};

// Shows 107 when nothing remains unscheduled, else the incomplete-run
// message; returns the exit code of the run.
int EndCleaningRun(ovrin::CleanupScript& script, const Leftovers& left);

// The incomplete-run message for `remains`: up to ten items by name.
std::string IncompleteRunText(const ovrin::RunRemains& remains);
