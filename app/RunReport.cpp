#include "app/RunReport.h"

#include "app/RunLog.h"

namespace ovrin {

namespace {

const char kIndent[] = "    ";

// Quoted when it holds a blank or is empty, as the script would write it.
std::string Argument(const std::string& text) {
    if (!text.empty() && text.find_first_of(" \t") == std::string::npos) return text;
    return "\"" + text + "\"";
}

}  // namespace

std::string SectionTag(const CleanupScript& script, int section) {
    return "[" + script.GetSectionName(static_cast<unsigned int>(section)) + "]";
}

RunReport::RunReport(CleanupScript& script)
    : script_(script), previousSink_(SetOutcomeSink(this)) {
    script_.SetObserver(this);
}

RunReport::~RunReport() { Stop(); }

void RunReport::Stop() {
    if (!listening_) return;
    listening_ = false;
    script_.SetObserver(nullptr);
    SetOutcomeSink(previousSink_);
}

std::string RunReport::CommandText(const CommandEvent& event, bool expanded) const {
    std::string text = SectionTag(script_, event.section) + " " + std::string(event.raw[0]);
    for (std::size_t i = 1; i < event.args.size(); ++i) {
        text += " " + Argument(expanded ? event.args[i] : std::string(event.raw[i]));
    }
    return text;
}

// Only the run's own commands: the replay that looks for what remains
// runs the same commands as probes.
void RunReport::BeforeCommand(const CommandEvent& event) {
    if (event.mode != Execute) return;
    outcomesOfCommand_ = 0;
    LogLine(CommandText(event, true));
}

// A command whose actions told nothing (the item was not there to be
// looked at, or the command only reads) ran all the same.
void RunReport::AfterCommand(const CommandEvent& event) {
    if (event.mode == Execute && outcomesOfCommand_ == 0) LogLine(std::string(kIndent) + "done");
}

void RunReport::SkippedCommand(const CommandEvent& event, CommandSkip why) {
    if (event.mode != Execute) return;
    LogLine(CommandText(event, false) + ": skipped, " +
                   (why == CommandSkip::UnknownKeyword ? "unknown keyword" : "wrong number of arguments"));
}

void RunReport::ReferenceCountChanged(int section, std::int32_t count) {
    LogLine(std::string(kIndent) + "shared section " + SectionTag(script_, section) +
                   ": reference count " + std::to_string(count));
}

void RunReport::Report(Outcome outcome, const std::string& item, const std::string& detail) {
    ++outcomesOfCommand_;
    if (outcome == Outcome::DeviceRemoved) ++devicesRemoved_;
    std::string line = std::string(kIndent) + OutcomeWord(outcome) + ": " + item;
    if (!detail.empty()) line += " (" + detail + ")";
    LogLine(line);
}

}  // namespace ovrin
