// `plan`: the tool's start-up sequence and removal runs, with actions that
// look but never touch. The interpreter is the tool's own; a marker command
// before each command tells the plan which command the output belongs to.
#include <ostream>

#include "app/InstallFolderCandidates.h"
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
    std::vector<std::int32_t> registryCounts;
    std::vector<std::int32_t> fileCounts;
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

void ChooseInstallFolder(Plan& plan, const std::string& given) {
    std::string folder = given;
    if (!given.empty()) {
        const int found = CountProductSubfolders(given);
        plan.out << "Install folder (given): " << given << " (" << found << " of 9 product subfolders"
                 << (found == 0 ? "; the tool itself would refuse it" : "") << ")\n";
    } else {
        const std::vector<std::string> candidates = ReadInstallFolderCandidates();
        for (std::size_t c = 0; c < candidates.size() && folder.empty(); ++c) {
            if (CountProductSubfolders(candidates[c]) > 0) folder = candidates[c];
        }
        if (folder.empty()) plan.out << "Install folder: none found; the tool lists no product\n";
        else plan.out << "Install folder: " << folder << '\n';
    }
    if (folder.empty()) return;
    plan.folderAccepted = true;
    plan.script.SetInstallFolder(folder);
}

void Probe(Plan& plan) {
    const int count = plan.script.GetSectionCount();
    plan.registryCounts.assign(count > 0 ? count : 1, 0);
    plan.fileCounts.assign(count > 0 ? count : 1, 0);
    for (int i = 1; i < count; ++i) plan.registryCounts[i] = plan.script.RunSection(i, ProbeRegistry);
}

void ProbeFileTraces(Plan& plan) {
    if (!plan.folderAccepted) return;
    for (int i = 1; i < plan.script.GetSectionCount(); ++i) {
        plan.fileCounts[i] = plan.script.RunSection(i, ProbeFiles);
    }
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
    const bool offered = plan.folderAccepted && (plan.fileCounts[i] != 0 || plan.registryCounts[i] != 0);
    plan.out << (offered ? "offered" : "not offered") << " (" << Traces(plan.registryCounts[i], "registry")
             << ", " << Traces(plan.fileCounts[i], "file") << ")\n";
}

void SayShared(Plan& plan, CleanupScript& copy, const std::vector<std::string>& tokens) {
    if (tokens.size() < 2) return;
    const int target = copy.FindSectionByName(tokens[1]);
    if (target < 0) {
        plan.out << "        names no section: nothing happens\n";
    } else {
        const std::int32_t count = copy.sections[target].refCount;
        plan.out << "        reference count of '" << copy.sectionNames[target] << "' " << count << " -> "
                 << count - 1 << (count - 1 == 0 ? ": runs it now" : ": it stays") << '\n';
    }
    plan.actions.said = true;
}

// What removing section `index` alone would do, command by command.
void WriteRemoval(Plan& plan, int index) {
    CleanupScript copy = plan.script;
    for (std::size_t s = 0; s < copy.sections.size(); ++s) {
        std::vector<ScriptCommand> marked;
        for (std::size_t c = 0; c < copy.sections[s].commands.size(); ++c) {
            marked.push_back({{"UNREG", PlanActions::Marker(static_cast<int>(s), static_cast<int>(c))}});
            marked.push_back(copy.sections[s].commands[c]);
        }
        copy.sections[s].commands = std::move(marked);
    }
    bool open = false;
    auto finish = [&] {
        if (open && !plan.actions.said) plan.out << "        nothing to do when removing\n";
    };
    plan.actions.onCommand = [&](int s, int c) {
        finish();
        const std::vector<std::string> tokens = plan.script.sections[s].commands[c].tokens.ToStrings();
        plan.out << "    line " << plan.trace.commandLines[s][c] << ": "
                 << (s != index ? "[" + copy.sectionNames[s] + "] " : "") << Joined(tokens) << '\n';
        plan.actions.said = false;
        open = true;
        if (tokens[0] == "SC") SayShared(plan, copy, tokens);
    };
    copy.RunSection(index, Execute);
    finish();
    plan.actions.onCommand = nullptr;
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
    Plan plan{script, trace, actions, out, {}, {}};
    out << "Plan for " << file << " on this machine; nothing is changed.\n";
    Probe(plan);
    ChooseInstallFolder(plan, installFolder);
    ProbeFileTraces(plan);
    if (script.GetSectionCount() < 2) out << "The script has no section after section 0: nothing is offered.\n";
    for (int i = 1; i < script.GetSectionCount(); ++i) {
        WriteSectionHeading(plan, i);
        WriteRemoval(plan, i);
    }
    out.flush();
    return kExitOk;
}

}  // namespace ovrin::cleanscript
