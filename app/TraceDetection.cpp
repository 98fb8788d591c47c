#include "app/TraceDetection.h"

#include <map>
#include <string>
#include <vector>

#include "actions/FileActions.h"
#include "app/ExitCodes.h"
#include "app/LogHead.h"
#include "app/MachineScript.h"
#include "app/ProductChoice.h"
#include "app/ProductDiscovery.h"
#include "app/RunLog.h"
#include "app/RunReport.h"
#include "discovery/StartupProbes.h"
#include "script/RunObserver.h"

namespace ovrin {

namespace {

// Hears the probes and keeps, by section, each command that found its
// trace, as the log shows it: the keyword and its arguments expanded.
class TraceWitness : public RunObserver {
public:
    explicit TraceWitness(CleanupScript& script) : script_(script) { script_.SetObserver(this); }
    ~TraceWitness() override { script_.SetObserver(nullptr); }
    TraceWitness(const TraceWitness&) = delete;
    TraceWitness& operator=(const TraceWitness&) = delete;

    void BeforeCommand(const CommandEvent& event) override { before_ = event.traces != nullptr ? *event.traces : 0; }
    void AfterCommand(const CommandEvent& event) override {
        if (event.traces == nullptr || *event.traces == before_) return;
        const char* kind = event.mode == ProbeRegistry ? "registry: " : "file: ";
        found_[event.section].push_back(kind + CommandText(event.args));
    }

    const std::vector<std::string>& Found(int section) const {
        static const std::vector<std::string> kNone;
        const auto found = found_.find(section);
        return found == found_.end() ? kNone : found->second;
    }

private:
    static std::string CommandText(const std::vector<std::string>& args) {
        std::string text;
        for (const std::string& arg : args) {
            const bool blank = arg.empty() || arg.find(' ') != std::string::npos;
            text += (text.empty() ? "" : " ") + (blank ? "\"" + arg + "\"" : arg);
        }
        return text;
    }

    CleanupScript& script_;
    std::int32_t before_ = 0;
    std::map<int, std::vector<std::string>> found_;
};

std::vector<int> LookedAt(const CleanupScript& script, const ProductChoice& choice) {
    return choice.all ? ProductSections(script) : choice.sections;
}

// One block a product: its traces, or that it has none.
bool LogProductTraces(const CleanupScript& script, const StartupProbes& probes, const TraceWitness& witness,
                      int section, bool folderKnown) {
    const std::string tag = SectionTag(script, section);
    if (!HasTrace(probes, section)) {
        LogLine("No trace of " + tag + (folderKnown ? "" : " in the registry (its files were not looked for)"));
        return false;
    }
    LogLine("Traces of " + tag + ":");
    for (const std::string& trace : witness.Found(section)) LogLine("    " + trace);
    if (!folderKnown) LogLine("    (no install folder is known: its files were not looked for)");
    return true;
}

}  // namespace

int DetectTraces(const CommandLine& commandLine) {
    LogLine("Detection only (/detect): nothing on the machine is changed.");
    if (!WorkingFolderHasFile(kScriptFileName)) {
        LogLine("The script is missing from the working folder: nothing was looked for.");
        return exitcode::kScriptMissing;
    }
    LogScriptFile();
    if (const DWORD error = ScriptReadError()) {
        LogScriptUnreadable(error);
        return exitcode::kScriptUnreadable;
    }
    const MissedInstallFolder missed = GivenFolderMissesCandidate(commandLine.installFolder);
    if (missed.Missed()) {
        LogLine(missed.LogText());
        return exitcode::kNoInstallFolder;
    }
    CleanupScript script = LoadMachineScript();
    if (!CheckProductNames(script, commandLine.products)) return exitcode::kInvalidCommandLine;
    const ProductChoice choice = ChooseProducts(script, commandLine.products);

    StartupProbes probes;
    TraceWitness witness(script);
    const std::string folder = RunProgramStartupProbes(script, probes, commandLine.installFolder);

    std::vector<std::string> traced;
    for (int section : LookedAt(script, choice)) {
        if (LogProductTraces(script, probes, witness, section, !folder.empty())) traced.push_back(SectionTag(script, section));
    }
    std::string names;
    for (const std::string& tag : traced) names += (names.empty() ? "" : ", ") + tag;
    const char* none = choice.all ? "no trace of any product" : "no trace of the products named";
    LogLine("Detected: " + (traced.empty() ? std::string(none) : names));
    return traced.empty() ? exitcode::kFinished : exitcode::kTraceFound;
}

}  // namespace ovrin
