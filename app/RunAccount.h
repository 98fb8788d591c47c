// Which of a run's chosen sections are still to do, for the end of the
// session: the worker writes it as it goes, the user-interface thread reads
// it when the system says the session ends in the middle of the run.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin {

// What a run the end of the session cut short had not done.
struct UnfinishedRun {
    // False while the worker had not yet been told Yes: nothing was changed.
    bool started = false;
    // The chosen sections not finished, in run order, the one under way first.
    std::vector<std::string> notDone;
};

class RunAccount {
public:
    RunAccount();
    ~RunAccount();
    RunAccount(const RunAccount&) = delete;
    RunAccount& operator=(const RunAccount&) = delete;

    // Worker: the sections about to run, in order; then one call a section.
    void Begin(std::vector<std::string> sections);
    void SectionDone();
    // Either thread: the run is over (or never began).
    void Clear();

    UnfinishedRun Unfinished() const;

private:
    mutable CRITICAL_SECTION lock_;
    bool started_ = false;
    std::vector<std::string> sections_;
    std::size_t done_ = 0;
};

}  // namespace ovrin
