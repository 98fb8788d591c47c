// `plan`: the tool's start-up sequence and removal runs, with actions that
// look but never touch. The start-up probes and the interpreter are the
// tool's own; the interpreter's observer tells which command runs.
#include <ostream>

#include "discovery/InstallFolderCandidates.h"
#include "discovery/StartupProbes.h"
#include "script/CommandTable.h"
#include "script/ScriptText.h"
#include "script/SystemFoldersWin32.h"
#include "tools/cleanscript/Commands.h"
#include "tools/cleanscript/ExitCodes.h"
#include "tools/cleanscript/FileBytes.h"
#include "tools/cleanscript/PlanActions.h"
#include "tools/cleanscript/ScriptBytes.h"
#include "tools/cleanscript/ScriptTrace.h"

namespace ovrin::cleanscript {

namespace {

struct Plan {
    CleanupScript& script;
    const ScriptTrace& trace;
    PlanActions& actions;
    std::ostream& out;
    StartupProbes probes;
    bool folderAccepted = false;
};

// The command as it could be written again: tokens that a blank, tab or
// "#" would split are quoted.
std::string Joined(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& token : tokens) {
        const bool quote = token.empty() || token.find_first_of(" \t#") != std::string::npos;
        text += (text.empty() ? "" : " ") + (quote ? "\"" + token + "\"" : token);
    }
    return text;
}

std::int32_t CountOf(const std::vector<std::int32_t>& counts, int section) {
    return static_cast<std::size_t>(section) < counts.size() ? counts[section] : 0;
}

// The tool's own start-up sequence; a given folder is taken even where the
// tool would refuse it, so that its plan can be read all the same.
void ChooseInstallFolder(Plan& plan, const std::string& given) {
    if (!given.empty()) {
        ProbeRegistryTraces(plan.script, plan.probes);
        const int found = CountProductSubfolders(given);
        plan.out << "Install folder (given): " << given << " (" << found << " of 9 product subfolders"
                 << (found == 0 ? "; the tool itself would refuse it" : "") << ")\n";
        ListProducts(plan.script, given, plan.probes);
        plan.folderAccepted = true;
        return;
    }
    const std::string folder = RunStartupProbes(plan.script, plan.probes);
    if (folder.empty()) plan.out << "Install folder: none found; the tool lists no product\n";
    else plan.out << "Install folder: " << folder << '\n';
    plan.folderAccepted = !folder.empty();
}

std::string Traces(std::int32_t count, const char* kind) {
    return std::to_string(count) + " " + kind + (count == 1 ? " trace" : " traces");
}

void WriteSectionHeading(const Plan& plan, int i) {
    const std::string& name = plan.script.sectionNames[i];
    const std::string label = plan.script.GetSectionLabel(i);
    plan.out << "\nSection " << i << " '" << name << "' " << (label.empty() ? "" : label + " ") << "(line "
             << plan.trace.sectionLines[i] << "): ";
    if (IsSharedSectionName(name)) {
        plan.out << "shared, reference count " << plan.script.sections[i].refCount
                 << " after the probes; it runs when that count falls to 0, or with Clean All\n";
        return;
    }
    const std::int32_t registry = CountOf(plan.probes.registryCounts, i);
    const std::int32_t files = plan.folderAccepted ? CountOf(plan.probes.fileCounts, i) : 0;
    const bool offered = plan.folderAccepted && (files != 0 || registry != 0);
    plan.out << (offered ? "offered" : "not offered") << " (" << Traces(registry, "registry") << ", "
             << Traces(files, "file") << ")\n";
}

// Hears each command the removal reaches and heads what the actions tell
// of it with its line.
class RemovalTeller : public RunObserver {
public:
    RemovalTeller(Plan& plan, CleanupScript& copy, int index) : plan_(plan), copy_(copy), index_(index) {}
    ~RemovalTeller() override { Finish(); }

    void BeforeCommand(const CommandEvent& event) override {
        Head(event);
        if (event.raw[0] == "SC") SayShared(event.args[1]);
    }
    // It never runs, so nothing would go.
    void SkippedCommand(const CommandEvent& event, CommandSkip) override { Head(event); }

private:
    void Finish() {
        if (open_ && !plan_.actions.said) plan_.out << "        nothing to do when removing\n";
    }

    void Head(const CommandEvent& event) {
        Finish();
        const std::vector<std::string> tokens = event.raw.ToStrings();
        plan_.out << "    line " << plan_.trace.commandLines[event.section][event.position] << ": "
                  << (event.section != index_ ? "[" + copy_.sectionNames[event.section] + "] " : "")
                  << Joined(tokens) << '\n';
        plan_.actions.said = false;
        open_ = true;
    }

    void SayShared(const std::string& name) {
        const int target = copy_.FindSectionByName(name);
        if (target < 0) {
            plan_.out << "        names no section: nothing happens\n";
        } else {
            const std::int32_t count = copy_.sections[target].refCount;
            plan_.out << "        reference count of '" << copy_.sectionNames[target] << "' " << count << " -> "
                      << count - 1 << (count - 1 == 0 ? ": runs it now" : ": it stays") << '\n';
        }
        plan_.actions.said = true;
    }

    Plan& plan_;
    CleanupScript& copy_;
    int index_;
    bool open_ = false;
};

// What removing section `index` alone would do, command by command, on a
// copy, so that the reference counts stay as the probes left them.
void WriteRemoval(Plan& plan, int index) {
    CleanupScript copy = plan.script;
    RemovalTeller teller(plan, copy, index);
    copy.SetObserver(&teller);
    copy.RunSection(index, Execute);
}

}  // namespace

int RunPlan(const std::string& file, const std::string& installFolder, std::ostream& out, std::ostream& err) {
    std::string bytes, error;
    if (!ReadFileBytes(file, bytes, error)) {
        err << "cleanscript: " << error << '\n';
        return kExitUsage;
    }
    PlanActions actions(out);
    CleanupScript script(actions);
    const ScriptTrace trace = TraceScript(DecodeScriptBytes(bytes), script);
    // The folders the tool's loader learns after parsing.
    script.windowsFolder = WindowsFolder();
    script.programsFolder = ProgramsFolder();
    Plan plan{script, trace, actions, out, {}};
    out << "Plan for " << file << " on this machine; nothing is changed.\n";
    ChooseInstallFolder(plan, installFolder);
    if (script.GetSectionCount() < 2) out << "The script has no section after section 0: nothing is offered.\n";
    for (int i = 1; i < script.GetSectionCount(); ++i) {
        WriteSectionHeading(plan, i);
        WriteRemoval(plan, i);
    }
    out.flush();
    return kExitOk;
}

}  // namespace ovrin::cleanscript
