// What a cleaning run did, heard while it runs: each command the run
// carries out with what its actions did to each item, and the shared
// sections' reference counts, written to the log when there is one; and
// what the exit code needs to know (a driver's device was removed).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "script/CleanupScript.h"
#include "script/CommandOutcome.h"
#include "script/RunObserver.h"

namespace ovrin {

class RunReport : public RunObserver, public OutcomeSink {
public:
    // Listens to `script` and to the actions until Stop or the end.
    explicit RunReport(CleanupScript& script);
    ~RunReport() override;
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    void Stop();

    bool DeviceRemoved() const { return devicesRemoved_ > 0; }
    // Items the run deleted.
    int Removed() const { return removed_; }
    // By section, how many items its commands found there (deleted or not).
    const std::map<int, int>& Found() const { return found_; }

    void BeforeCommand(const CommandEvent& event) override;
    void AfterCommand(const CommandEvent& event) override;
    void SkippedCommand(const CommandEvent& event, CommandSkip why) override;
    void ReferenceCountChanged(int section, std::int32_t count) override;
    void Report(Outcome outcome, const std::string& item, const std::string& detail) override;

private:
    std::string CommandText(const CommandEvent& event, bool expanded) const;

    CleanupScript& script_;
    OutcomeSink* previousSink_;
    bool listening_ = true;
    int outcomesOfCommand_ = 0;
    int section_ = -1;  // of the command that runs; -1 between commands
    int devicesRemoved_ = 0;
    int removed_ = 0;
    std::map<int, int> found_;
};

// A command as the script writes it, case kept, its placeholders replaced
// when `expanded`: "FileKillFolder C:\Ovrin\Tavik".
std::string EchoedCommand(const CleanupScript& script, const CommandEvent& event, bool expanded);

// The line of the log that names a section: its name in brackets.
std::string SectionTag(const CleanupScript& script, int section);

// What a shared section's reference count means for it. A product that
// was not installed took no reference, yet its removal gives one back, so
// the interpreter's count may fall below 0; the log says what that means
// instead of showing a count no section can have.
std::string ReferenceCountText(std::int32_t count);

}  // namespace ovrin
