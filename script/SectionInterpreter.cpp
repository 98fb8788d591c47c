// Runs one section's commands in one of the three modes. Every command is
// dispatched through the table below; failures of the actions never stop
// the run, and nothing is reported.
#include <cstring>

#include "script/CleanupScript.h"
#include "script/CommandTable.h"
#include "script/PathRules.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// What an unset @W, @A or @C expands to, in that order.
const char* const kUnsetMarkers[] = {"NO-W-\\\\", "NO-A-\\\\", "NO-C-\\\\"};
const int kInstallFolderMarker = 1;

// What one command sees while it runs.
struct CommandContext {
    CleanupScript& script;
    CleanupActions& actions;
    ScriptSection& section;
    RunMode mode;
    RootKey root;
    const TokenList& raw;         // stored tokens, keyword first
    std::vector<std::string> t;   // t[0] the keyword, t[i] token i expanded
    std::int32_t traces;
    RunRemains* remains;  // ProbeRemains only
};

// In ProbeRemains: a removing command whose arguments hold an unset folder's
// text never ran (the file actions refuse such paths), so it counts as not
// done and nothing is probed for it.
bool Unrunnable(CommandContext& c) {
    for (std::size_t i = 1; i < c.t.size(); ++i) {
        for (int m = 0; m < 3; ++m) {
            if (c.t[i].find(kUnsetMarkers[m]) == std::string::npos) continue;
            c.remains->AddNotRun(m == kInstallFolderMarker, std::string(c.raw[i]));
            return true;
        }
    }
    return false;
}

// Outside ListRemains there is nowhere to tell, so nothing is probed.
bool Remains(CommandContext& c) { return c.mode == ProbeRemains && c.remains != nullptr && !Unrunnable(c); }

// Items are named as the actions' guards made their paths: what the
// restart was handed is compared with that, and the account looked there.
std::string KeyText(const CommandContext& c) {
    const char* root = RootKeyName(c.root);
    return std::string(root != nullptr ? root : "") + "\\" + CleanKeyPath(c.t[2]);
}

void FileKillFile(CommandContext& c) {  // T1 folder, raw T2 file name
    const std::string name(c.raw[2]);
    if (c.mode == Execute) c.actions.DeleteFileInFolder(c.t[1], name);
    if (c.mode == ProbeFiles) c.traces += c.actions.FolderHasFile(c.t[1], name);
    if (Remains(c) && c.actions.FolderHasFile(c.t[1], name)) c.remains->Add(TidyPath(c.t[1]) + "\\" + name);
}
void FileKillFolder(CommandContext& c) {  // T1 folder
    if (c.mode == Execute) c.actions.DeleteFolderTree(c.t[1]);
    if (c.mode == ProbeFiles) c.traces += c.actions.FolderHasEntries(c.t[1]);
    if (Remains(c) && c.actions.FolderHasEntries(c.t[1])) c.remains->Add(TidyPath(c.t[1]));
}
void FileKillFolderIfEmpty(CommandContext& c) {  // T1 folder
    if (c.mode == Execute) c.actions.DeleteFolderIfEmpty(c.t[1]);
}
void FileRename(CommandContext& c) {  // T1 folder, T2 current name, T3 new name
    if (c.mode == Execute) c.actions.RenameFileInFolder(c.t[1], c.t[2], c.t[3]);
    if (c.mode == ProbeFiles) c.traces += c.actions.FolderHasFile(c.t[1], c.t[2]);
}
void RegKillValue(CommandContext& c) {  // T1 root, T2 key path, T3 value name
    if (c.mode == Execute) c.actions.DeleteRegValue(c.root, c.t[2], c.t[3]);
    if (c.mode == ProbeRegistry) c.traces += c.actions.RegValueExists(c.root, c.t[2], c.t[3]);
    if (Remains(c) && c.actions.RegValueRemains(c.root, c.t[2], c.t[3])) {
        c.remains->Add(KeyText(c) + " [" + c.t[3] + "]");
    }
}
void RegKillKey(CommandContext& c) {  // T1 root, T2 key path
    if (c.mode == Execute) c.actions.DeleteRegKeyTree(c.root, c.t[2]);
    if (c.mode == ProbeRegistry) c.traces += c.actions.RegKeyExists(c.root, c.t[2]);
    if (Remains(c) && c.actions.RegKeyRemains(c.root, c.t[2])) c.remains->Add(KeyText(c));
}
void RegKillKeyIfEmpty(CommandContext& c) {  // T1 root, T2 key path
    if (c.mode == Execute) c.actions.DeleteRegKeyTreeIfEmpty(c.root, c.t[2]);
}
void Unreg(CommandContext& c) {  // T1 file of a COM server
    if (c.mode == Execute) c.actions.UnregisterServer(c.t[1]);
}
void RegKillMulti(CommandContext& c) {  // T1 root, T2 key path, T3 value name, T4 item
    if (c.mode == Execute) c.actions.RemoveMultiStringItem(c.root, c.t[2], c.t[3], c.t[4]);
    if (Remains(c) && c.actions.MultiStringItemRemains(c.root, c.t[2], c.t[3], c.t[4])) {
        c.remains->Add(KeyText(c) + " [" + c.t[3] + "] " + c.t[4]);
    }
}
void Uninstall(CommandContext& c) {  // T1 file of a driver library
    if (c.mode == Execute) c.actions.CallRemoveDevice(c.t[1]);
}
void RegKillDriver(CommandContext& c) {  // T1 root, T2 key path, T3 value name, T4 value text
    if (c.mode == Execute) c.actions.DeleteDriverSubkeys(c.root, c.t[2], c.t[3], c.t[4]);
    if (Remains(c) && c.actions.DriverSubkeysRemain(c.root, c.t[2], c.t[3], c.t[4]) > 0) {
        c.remains->Add(KeyText(c) + " [" + c.t[3] + "] " + c.t[4]);
    }
}
void RegSetValue(CommandContext& c) {  // T1 root, T2 key path, T3 value name, T4 data
    if (c.mode == Execute) c.actions.SetRegValue(c.root, c.t[2], c.t[3], c.t[4]);
}
void GetVersion(CommandContext& c) {  // T1 file; the last one of a section wins
    if (c.mode == ProbeFiles) c.section.versionText = c.actions.GetFileVersionText(c.t[1]);
}
void SharedComponent(CommandContext& c) {  // T1 shared section name
    if (c.mode == Execute) c.script.ReleaseSectionReference(c.t[1]);
    if (c.mode == ProbeFiles) c.script.AddSectionReference(c.t[1], c.traces);
}

// How many tokens each command reads is in script/CommandTable.cpp.
struct CommandEntry {
    const char* keyword;
    void (*run)(CommandContext&);
};

const CommandEntry kCommands[] = {
    {"FILEKILLFILE", FileKillFile},
    {"FILEKILLFOLDER", FileKillFolder},
    {"FILEKILLFOLDERE", FileKillFolderIfEmpty},
    {"FILERENAME", FileRename},
    {"REGKILLVALUE", RegKillValue},
    {"REGKILLKEY", RegKillKey},
    {"REGKILLKEYE", RegKillKeyIfEmpty},
    {"UNREG", Unreg},
    {"REGKILLMULTI", RegKillMulti},
    {"UNINSTALL", Uninstall},
    {"REGKILLDRIVER", RegKillDriver},
    {"REGSETVALUE", RegSetValue},
    {"GETVERSION", GetVersion},
    {"SC", SharedComponent},
};

const CommandEntry* LookUpCommand(std::string_view keyword) {
    for (const CommandEntry& entry : kCommands) {
        if (keyword == entry.keyword) return &entry;
    }
    return nullptr;
}

}  // namespace

std::int32_t CleanupScript::RunSection(int index, RunMode mode) {
    if (index < 0 || static_cast<std::size_t>(index) >= sections.size()) return 0;
    const bool replay = mode == Execute || mode == ProbeRemains;
    if (IsSharedSectionName(sectionNames[index]) && !replay) return 0;
    if (mode == Execute) executedSections.push_back(index);

    std::int32_t traces = 0;
    const std::size_t base = runFrames_.size();
    runFrames_.push_back({index, 0, RootKey::None});
    RunFrames(mode, base, traces);
    return mode == Execute ? 0 : traces;
}

// Runs the frames above `base` until none is left: always the top one, so a
// shared section pushed by an SC runs to its end before the command after
// that SC, exactly as a nested call would, but on the heap.
void CleanupScript::RunFrames(RunMode mode, std::size_t base, std::int32_t& traces) {
    struct Unwind {  // leaves the stack as it was found, whatever happens
        std::vector<RunFrame>& frames;
        std::size_t base;
        ~Unwind() { frames.resize(base); }
    } unwind{runFrames_, base};

    while (runFrames_.size() > base) {
        const std::size_t top = runFrames_.size() - 1;
        ScriptSection& section = sections[runFrames_[top].section];
        if (runFrames_[top].position >= section.commands.size()) {
            runFrames_.pop_back();
            continue;
        }
        const std::size_t position = runFrames_[top].position++;
        // An SC may push a frame and so move the stack: no reference into it
        // is held across the command.
        RootKey root = runFrames_[top].root;
        RunCommand(runFrames_[top].section, position, mode, root, traces);
        runFrames_[top].root = root;
    }
}

void CleanupScript::RunCommand(int sectionIndex, std::size_t position, RunMode mode, RootKey& root,
                               std::int32_t& traces) {
    ScriptSection& section = sections[sectionIndex];
    const TokenList& raw = section.commands[position].tokens;
    // The root key follows token 1 of any command, known keyword or not,
    // and is taken before placeholders are expanded.
    if (raw.size() > 1) LookUpRootKey(raw[1], root);

    CommandContext context{*this, actions_, section, mode, root, raw, raw.ToStrings(), traces, remains_};
    const CommandEvent event{sectionIndex, position, mode, root, raw, context.t};
    const CommandEntry* entry = LookUpCommand(raw[0]);
    // A handler with no token count would read past the command's end.
    const int tokensRead = TokensReadBy(raw[0]);
    if (entry == nullptr || tokensRead < 0) {
        if (observer_ != nullptr) observer_->SkippedCommand(event, CommandSkip::UnknownKeyword);
        return;
    }
    // More tokens than the keyword reads is the mark of an unquoted path
    // with a blank: its first part names something else, so nothing runs.
    if (raw.size() != static_cast<std::size_t>(tokensRead)) {
        if (observer_ != nullptr) observer_->SkippedCommand(event, CommandSkip::WrongLength);
        return;
    }

    for (std::size_t i = 1; i < context.t.size(); ++i) ExpandPlaceholders(context.t[i]);
    if (observer_ != nullptr) observer_->BeforeCommand(event);
    entry->run(context);
    traces = context.traces;
    if (observer_ != nullptr) observer_->AfterCommand(event);
}

void CleanupScript::ExpandPlaceholders(std::string& token) const {
    std::size_t pos = 0;
    while (pos + 1 < token.size()) {
        // A double-byte character is passed over whole: its trail byte may
        // be '@' without being one.
        if (token[pos] != '@') {
            pos = NextCharAnsi(token, pos);
            continue;
        }
        const std::string* folder = nullptr;
        int marker = 0;
        switch (token[pos + 1]) {
        case 'W': folder = &windowsFolder; marker = 0; break;
        case 'A': folder = &installFolder; marker = 1; break;
        case 'C': folder = &programsFolder; marker = 2; break;
        case '@': break;
        default: ++pos; continue;  // not a placeholder: left as it stands
        }
        std::string replacement;
        if (folder == nullptr) replacement = "@";
        else replacement = folder->size() >= 2 ? *folder : kUnsetMarkers[marker];
        token.replace(pos, 2, replacement);
        pos += replacement.size();  // inserted text is never scanned again
    }
}

// Each section once: a shared section that two runs reached was removed
// once, and what it left is the same either way.
void CleanupScript::ListRemains(RunRemains& remains) {
    std::vector<bool> replayed(sections.size(), false);
    remains_ = &remains;
    for (int index : std::vector<int>(executedSections)) {
        if (replayed[static_cast<std::size_t>(index)]) continue;
        replayed[static_cast<std::size_t>(index)] = true;
        RunSection(index, ProbeRemains);
        for (const HeldBackLine& held : sections[index].heldBack) remains.AddHeldBack(sectionNames[index], held.line);
    }
    remains_ = nullptr;
}

void CleanupScript::AddSectionReference(const std::string& name, std::int32_t tracesSoFar) {
    if (tracesSoFar == 0) return;
    int index = FindSectionByName(name);
    if (index < 0) return;
    ++sections[index].refCount;
    if (observer_ != nullptr) observer_->ReferenceCountChanged(index, sections[index].refCount);
}

void CleanupScript::ReleaseSectionReference(const std::string& name) {
    int index = FindSectionByName(name);
    if (index < 0) return;
    // Counts only fall during removal, so each section can reach exactly 0
    // once per run of products: a cycle of SC commands ends by itself.
    --sections[index].refCount;
    if (observer_ != nullptr) observer_->ReferenceCountChanged(index, sections[index].refCount);
    if (sections[index].refCount != 0) return;
    // Inside a run the section becomes the run's next frame, so it runs at
    // once, to its end, before the next command of the section holding the SC.
    if (runFrames_.empty()) {
        RunSection(index, Execute);
    } else {
        executedSections.push_back(index);
        runFrames_.push_back({index, 0, RootKey::None});
    }
}

}  // namespace ovrin
