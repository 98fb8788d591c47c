/*
 * Runs the start-up probes over the script's products and turns what they find into log lines and
 * an exit code. An observer set on the script compares the trace counter before and after each
 * probe command, so the log can name the command that found something. It has to be in place
 * before the probes run, and its findings are read afterwards, product by product. The checks on
 * the script, the folder given and the product names come first and end the run early with their
 * own codes.
 */
#include "app/TraceDetection.h"

#include <map>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "app/MachineScript.h"
#include "app/ProductChoice.h"
#include "app/ProductDiscovery.h"
#include "app/ProductResults.h"
#include "app/RunLog.h"
#include "app/RunReport.h"
#include "app/UnattendedStart.h"
#include "discovery/StartupProbes.h"
#include "script/RunObserver.h"

namespace ovrin {

namespace {

// Hears the probes and keeps, by section, each command that found its
// trace, echoed as the run's log echoes it.
class TraceWitness : public RunObserver {
public:
    explicit TraceWitness(CleanupScript& script) : script_(script) { script_.SetObserver(this); }
    // The script outlives the witness in DetectTraces and would otherwise keep a pointer to a
    // destroyed observer.
    ~TraceWitness() override { script_.SetObserver(nullptr); }
    TraceWitness(const TraceWitness&) = delete;
    TraceWitness& operator=(const TraceWitness&) = delete;

    void BeforeCommand(const CommandEvent& event) override { before_ = event.traces != nullptr ? *event.traces : 0; }
    void AfterCommand(const CommandEvent& event) override {
        // A counter that moved during the command marks a hit: 2 before and 3 after keeps the
        // command, 2 and 2 drops it. A command without a counter is not kept.
        if (event.traces == nullptr || *event.traces == before_) return;
        const char* kind = event.mode == ProbeRegistry ? "registry: " : "file: ";
        found_[event.section].push_back(kind + EchoedCommand(script_, event, true));
    }

    const std::vector<std::string>& Found(int section) const {
        // Static, because a reference is returned: a section without traces still needs a list
        // that outlives the call.
        static const std::vector<std::string> kNone;
        const auto found = found_.find(section);
        return found == found_.end() ? kNone : found->second;
    }

private:
    CleanupScript& script_;
    std::int32_t before_ = 0;
    std::map<int, std::vector<std::string>> found_;
};

std::vector<int> LookedAt(const CleanupScript& script, const ProductChoice& choice) {
    return choice.all ? ProductSections(script) : choice.sections;
}

// One line a product, as a run's log has it, with the traces found under
// it; "found" where the run would have something to remove.
bool LogProductTraces(const CleanupScript& script, const StartupProbes& probes, const TraceWitness& witness,
                      int section, bool folderKnown) {
    const bool found = HasTrace(probes, section);
    LogLine("Product: " + ProductTitle(script, section) + ": " + (found ? "found" : "not found"));
    for (const std::string& trace : witness.Found(section)) LogLine("    " + trace);
    if (!folderKnown) LogLine("    its files were not looked for: no install folder is known");
    return found;
}

}  // namespace

int DetectTraces(const CommandLine& commandLine) {
    LogLine("Detection only (/detect): nothing on the machine is changed.");
    if (const int code = CheckUnattendedStart(commandLine, "nothing was looked for.")) return code;
    CleanupScript script = LoadMachineScript();
    if (!CheckProductNames(script, commandLine.products)) return exitcode::kInvalidCommandLine;
    const ProductChoice choice = ChooseProducts(script, commandLine.products);

    StartupProbes probes;
    TraceWitness witness(script);
    const std::string folder = RunProgramStartupProbes(script, probes, commandLine.installFolder);

    std::vector<std::string> traced;
    for (int section : LookedAt(script, choice)) {
        // The call logs as well as answers, so it runs for each product looked at, also after one
        // was found.
        if (LogProductTraces(script, probes, witness, section, !folder.empty())) traced.push_back(SectionTag(script, section));
    }
    std::string names;
    // The comma goes in only once names holds something: tags A and B give "A, B".
    for (const std::string& tag : traced) names += (names.empty() ? "" : ", ") + tag;
    const char* none = choice.all ? "no trace of any product" : "no trace of the products named";
    LogLine("Detected: " + (traced.empty() ? std::string(none) : names));
    return traced.empty() ? exitcode::kFinished : exitcode::kTraceFound;
}

}  // namespace ovrin
