// What a command's actions did to each item they met, told to one sink
// (none by default) as it happens: the log of a run listens here. The
// actions report at their few choke points (the guards, the calls that
// delete, the deletion at restart), so a new action line needs no report
// of its own. Only the thread that runs the script reports.
#pragma once

#include <string>

namespace ovrin {

enum class Outcome {
    Removed,          // the item was deleted
    RemovedOnClose,   // the deletion was accepted, but another program holds the item open: it goes when that one closes it
    NotThere,         // there was nothing to delete
    Refused,          // a guard turned the command down; detail: why
    Failed,           // one attempt failed; detail: the error (it may be tried again)
    Left,             // the item stayed; detail: the reason
    Kept,             // the item stayed on purpose: it holds data
    Changed,          // a value was written or a list value rewritten
    Scheduled,        // the item goes at the next restart
    DeviceRemoved,    // a driver library's device removal was called
    ServerUnregistered,  // the registration tool ran; detail: its exit code
};

class OutcomeSink {
public:
    virtual ~OutcomeSink() = default;
    virtual void Report(Outcome outcome, const std::string& item, const std::string& detail) = 0;
};

// Null restores the default, which hears nothing. Returns the previous one.
OutcomeSink* SetOutcomeSink(OutcomeSink* sink);

// Whether a sink listens: a report that needs a look of its own at the
// machine is made only then.
bool OutcomesHeard();

void ReportOutcome(Outcome outcome, const std::string& item, const std::string& detail = std::string());

// The word a log shows for an outcome: "removed", "not there", ...
const char* OutcomeWord(Outcome outcome);

}  // namespace ovrin
