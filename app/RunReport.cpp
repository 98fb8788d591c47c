#include "app/RunReport.h"

#include "app/RunLog.h"

namespace {

const char kIndent[] = "    ";

// Quoted when it holds a blank or is empty, as the script would write it.
std::string Argument(const std::string& text) {
    if (!text.empty() && text.find_first_of(" \t") == std::string::npos) return text;
    return "\"" + text + "\"";
}

}  // namespace

std::string SectionTag(const ovrin::CleanupScript& script, int section) {
    return "[" + script.GetSectionName(static_cast<unsigned int>(section)) + "]";
}

RunReport::RunReport(ovrin::CleanupScript& script)
    : script_(script), previousSink_(ovrin::SetOutcomeSink(this)) {
    script_.SetObserver(this);
}

RunReport::~RunReport() { Stop(); }

void RunReport::Stop() {
    if (!listening_) return;
    listening_ = false;
    script_.SetObserver(nullptr);
    ovrin::SetOutcomeSink(previousSink_);
}

std::string RunReport::CommandText(const ovrin::CommandEvent& event, bool expanded) const {
    std::string text = SectionTag(script_, event.section) + " " + std::string(event.raw[0]);
    for (std::size_t i = 1; i < event.args.size(); ++i) {
        text += " " + Argument(expanded ? event.args[i] : std::string(event.raw[i]));
    }
    return text;
}

// Only the run's own commands: the replay that looks for what remains
// runs the same commands as probes.
void RunReport::BeforeCommand(const ovrin::CommandEvent& event) {
    if (event.mode != ovrin::Execute) return;
    outcomesOfCommand_ = 0;
    ovrin::LogLine(CommandText(event, true));
}

// A command whose actions told nothing (the item was not there to be
// looked at, or the command only reads) ran all the same.
void RunReport::AfterCommand(const ovrin::CommandEvent& event) {
    if (event.mode == ovrin::Execute && outcomesOfCommand_ == 0) ovrin::LogLine(std::string(kIndent) + "done");
}

void RunReport::SkippedCommand(const ovrin::CommandEvent& event, ovrin::CommandSkip why) {
    if (event.mode != ovrin::Execute) return;
    ovrin::LogLine(CommandText(event, false) + ": skipped, " +
                   (why == ovrin::CommandSkip::UnknownKeyword ? "unknown keyword" : "wrong number of arguments"));
}

void RunReport::ReferenceCountChanged(int section, std::int32_t count) {
    ovrin::LogLine(std::string(kIndent) + "shared section " + SectionTag(script_, section) +
                   ": reference count " + std::to_string(count));
}

void RunReport::Report(ovrin::Outcome outcome, const std::string& item, const std::string& detail) {
    ++outcomesOfCommand_;
    if (outcome == ovrin::Outcome::DeviceRemoved) ++devicesRemoved_;
    std::string line = std::string(kIndent) + ovrin::OutcomeWord(outcome) + ": " + item;
    if (!detail.empty()) line += " (" + detail + ")";
    ovrin::LogLine(line);
}
