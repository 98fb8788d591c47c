// Runs one section's commands in one of the modes. Every command is
// dispatched through the command table (script/CommandTable.cpp); failures
// of the actions never stop the run, and nothing is reported.
#include "script/CleanupScript.h"
#include "script/CommandContext.h"
#include "script/CommandTable.h"
#include "script/PathRules.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"
#include "script/UnsetPlaceholders.h"

namespace ovrin {

namespace {

// In ProbeRemains: a removing command whose arguments hold an unset folder's
// text never ran (the file actions refuse such paths), so it counts as not
// done and nothing is probed for it.
bool Unrunnable(CommandContext& c) {
    for (std::size_t i = 1; i < c.t.size(); ++i) {
        Placeholder which = Placeholder::Windows;
        if (!HoldsUnsetPlaceholder(c.t[i], &which)) continue;
        c.remains->AddNotRun(which == Placeholder::Install, std::string(c.raw[i]));
        return true;
    }
    return false;
}

// Items are named as the actions' guards made their paths: what the
// restart was handed is compared with that, and the account looked there.
std::string KeyText(const CommandContext& c, const std::string* value = nullptr,
                    const std::string* text = nullptr) {
    const char* root = RootKeyName(c.root);
    return LeftRegistryText(root != nullptr ? root : "", c.t[2], value, text);
}

std::string LeftText(const CommandFacts& facts, const CommandContext& c) {
    switch (facts.leaves) {
    case Leaves::Folder: return TidyPath(c.t[1]);
    case Leaves::FileInFolder: return TidyPath(c.t[1]) + "\\" + std::string(c.raw[facts.nameToken]);
    case Leaves::Key: return KeyText(c);
    case Leaves::Value: return KeyText(c, &c.t[3]);
    case Leaves::ValueText: return KeyText(c, &c.t[3], &c.t[4]);
    case Leaves::Nothing: break;
    }
    return std::string();
}

bool TakesPartIn(ProbedIn pass, RunMode mode) {
    switch (pass) {
    case ProbedIn::Registry: return mode == ProbeRegistry;
    case ProbedIn::Files:
    case ProbedIn::FilesUncounted: return mode == ProbeFiles;
    case ProbedIn::None: break;
    }
    return false;
}

// The row says in which modes the handler runs and what its result means.
void Dispatch(const CommandFacts& facts, CommandContext& c) {
    if (c.mode == Execute) {
        facts.handler(c);
    } else if (TakesPartIn(facts.probedIn, c.mode)) {
        const int found = facts.handler(c);
        if (facts.probedIn != ProbedIn::FilesUncounted) c.traces += found;
    } else if (c.mode == ProbeRemains && facts.leaves != Leaves::Nothing && c.remains != nullptr) {
        // Outside ListRemains there is nowhere to tell, so nothing is probed.
        if (!Unrunnable(c) && facts.handler(c) != 0) c.remains->Add(LeftText(facts, c));
    }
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

    const CommandFacts* facts = FindCommandFacts(raw[0]);
    CommandContext context{*this, actions_, section, facts, mode, root, raw, raw.ToStrings(), traces, remains_};
    const CommandEvent event{sectionIndex, position, mode, root, raw, context.t, &context.traces};
    if (facts == nullptr) {
        if (observer_ != nullptr) observer_->SkippedCommand(event, CommandSkip::UnknownKeyword);
        return;
    }
    // More tokens than the keyword reads is the mark of an unquoted path
    // with a blank: its first part names something else, so nothing runs.
    if (raw.size() != static_cast<std::size_t>(facts->tokensRead)) {
        if (observer_ != nullptr) observer_->SkippedCommand(event, CommandSkip::WrongLength);
        return;
    }

    for (std::size_t i = 1; i < context.t.size(); ++i) ExpandPlaceholders(context.t[i]);
    if (observer_ != nullptr) observer_->BeforeCommand(event);
    Dispatch(*facts, context);
    traces = context.traces;
    if (observer_ != nullptr) observer_->AfterCommand(event);
}

namespace {

// The placeholder scan, decided on `stored` and copying `written`, whose
// bytes lie at the same places (the token as the script wrote it, or
// `stored` itself). A double-byte character is passed over whole: its
// trail byte may be '@' without being one.
std::string ExpandedCopy(const CleanupScript& script, const std::string& stored, std::string_view written) {
    std::string out;
    std::size_t pos = 0;
    while (pos + 1 < stored.size()) {
        if (stored[pos] != '@') {
            const std::size_t next = NextCharAnsi(stored, pos);
            out.append(written.substr(pos, next - pos));
            pos = next;
            continue;
        }
        const std::string* folder = nullptr;
        Placeholder placeholder = Placeholder::Windows;
        switch (stored[pos + 1]) {
        case 'W': folder = &script.windowsFolder; placeholder = Placeholder::Windows; break;
        case 'A': folder = &script.installFolder; placeholder = Placeholder::Install; break;
        case 'C': folder = &script.programsFolder; placeholder = Placeholder::Programs; break;
        case '@': break;
        default: out += written[pos]; ++pos; continue;  // not a placeholder: left as it stands
        }
        if (folder == nullptr) out += '@';
        else out += folder->size() >= 2 ? *folder : UnsetPlaceholderText(placeholder);
        pos += 2;  // inserted text is never scanned again
    }
    if (pos < written.size()) out.append(written.substr(pos));
    return out;
}

}  // namespace

void CleanupScript::ExpandPlaceholders(std::string& token) const {
    if (token.find('@') == std::string::npos) return;
    token = ExpandedCopy(*this, token, token);
}

// A written token of another length than the stored one (the upper-casing
// changed a character's length) cannot be copied place by place: the
// stored form is expanded instead.
std::string CleanupScript::ExpandAsWritten(std::string_view stored, std::string_view written) const {
    const std::string token(stored);
    return ExpandedCopy(*this, token, written.size() == stored.size() ? written : std::string_view(token));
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
