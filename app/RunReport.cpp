#include "app/RunReport.h"

#include <vector>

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

// As the script writes the command, so that the reader finds the line;
// the placeholders replaced as the run replaced them.
std::string EchoedCommand(const CleanupScript& script, const CommandEvent& event, bool expanded) {
    const std::vector<std::string> written = WrittenTokens(event.raw);
    if (written.empty()) return std::string();
    std::string text = written[0];
    for (std::size_t i = 1; i < written.size(); ++i) {
        text += " " + Argument(expanded ? script.ExpandAsWritten(event.raw[i], written[i]) : written[i]);
    }
    return text;
}

std::string RunReport::CommandText(const CommandEvent& event, bool expanded) const {
    const std::string echoed = EchoedCommand(script_, event, expanded);
    return SectionTag(script_, event.section) + (echoed.empty() ? "" : " " + echoed);
}

// Only the run's own commands: the replay that looks for what remains
// runs the same commands as probes.
void RunReport::BeforeCommand(const CommandEvent& event) {
    if (event.mode != Execute) return;
    outcomesOfCommand_ = 0;
    section_ = event.section;
    LogLine(CommandText(event, true));
}

// A command whose actions told nothing (the command only reads, or it
// found nothing to act on) ran all the same. GETVERSION reads nothing in
// the run: the version is the one the window showed.
void RunReport::AfterCommand(const CommandEvent& event) {
    if (event.mode != Execute) return;
    section_ = -1;
    if (outcomesOfCommand_ > 0) return;
    if (event.raw[0] == "GETVERSION") {
        const std::string label = script_.GetSectionLabel(static_cast<unsigned int>(event.section));
        LogLine(std::string(kIndent) + (label.empty() ? std::string("no version") : "version " + label));
        return;
    }
    LogLine(std::string(kIndent) + "done");
}

void RunReport::SkippedCommand(const CommandEvent& event, CommandSkip why) {
    if (event.mode != Execute) return;
    LogLine(CommandText(event, false) + ": skipped, " +
                   (why == CommandSkip::UnknownKeyword ? "unknown keyword" : "wrong number of arguments"));
}

std::string ReferenceCountText(std::int32_t count) {
    if (count < 0) return "reference count 0 (no product that uses it was found installed)";
    return "reference count " + std::to_string(count);
}

void RunReport::ReferenceCountChanged(int section, std::int32_t count) {
    ++outcomesOfCommand_;
    const char* what = count == 0 ? ": goes now" : count > 0 ? ": stays for the products that use it" : ": stays";
    LogLine(std::string(kIndent) + "shared section " + SectionTag(script_, section) + ": " +
            ReferenceCountText(count) + what);
}

void RunReport::Report(Outcome outcome, const std::string& item, const std::string& detail) {
    ++outcomesOfCommand_;
    if (outcome == Outcome::DeviceRemoved) ++devicesRemoved_;
    if (outcome == Outcome::Removed || outcome == Outcome::RemovedOnClose) ++removed_;
    if (outcome != Outcome::NotThere && section_ >= 0) ++found_[section_];
    std::string line = std::string(kIndent) + OutcomeWord(outcome) + ": " + item;
    if (!detail.empty()) line += " (" + detail + ")";
    LogLine(line);
}

}  // namespace ovrin
