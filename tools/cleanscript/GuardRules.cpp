#include "tools/cleanscript/GuardRules.h"

#include <cstring>

#include "script/CommandTable.h"
#include "script/NoActions.h"
#include "script/PathRules.h"
#include "script/ProtectedFolderSet.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"
#include "script/SystemOwnFolders.h"
#include "script/SystemSet.h"
#include "tools/cleanscript/TextFolderNames.h"

namespace ovrin::cleanscript {

namespace {

std::string KeyText(RootKey root, const std::string& cleanPath) {
    std::string text = RootKeyName(root);
    if (!cleanPath.empty()) text += "\\" + cleanPath;
    return text;
}

// The name of one file beside its folder, never expanded: no separator and
// no dot name. Empty names and wildcards have findings of their own (see
// ModelRules).
std::string FileNameRefusal(const std::vector<std::string>& tokens, std::size_t nameToken) {
    if (nameToken == 0) return "";
    const ovrin::FileNameRefusal refusal = RefuseFileName(tokens[nameToken]);
    if (refusal != ovrin::FileNameRefusal::Separator && refusal != ovrin::FileNameRefusal::DotName) return "";
    return tokens[0] + " of " + Quoted(tokens[nameToken]) + " is refused: " + DescribeRefusal(refusal) +
           "; it removes one file named beside its folder, so the command does nothing";
}

// Whether `token` is the placeholder @`letter` or begins with it and a
// backslash: the folder the placeholder names, or one inside it.
bool StartsWithPlaceholder(const std::string& token, char letter) {
    return token.size() >= 2 && token[0] == '@' && token[1] == letter && (token.size() == 2 || token[2] == '\\');
}

// The folders the tool protects on a typical machine that a placeholder
// reaches: @W with what Windows keeps in it and in its system folder (the
// system's own set among them), and @C, the Start menu's programs folder,
// itself.
class TypicalProtectedFolders {
public:
    TypicalProtectedFolders() : set_(names_) {
        std::vector<std::string> folders = {kTypicalWindowsFolder, kTypicalProgramsFolder};
        AddOwnFolders(kTypicalWindowsFolder, kWindowsOwnFolders, folders);
        for (const char* system : {"\\SYSTEM", "\\SYSTEM32"}) {
            AddOwnFolders(std::string(kTypicalWindowsFolder) + system, kSystemOwnFolders, folders);
        }
        AddSystemSetFolders({kTypicalWindowsFolder, "", ""}, folders);
        for (const std::string& folder : folders) set_.Add(folder);
    }
    // Only what a placeholder names: a literal path is some machine's own.
    bool Holds(const std::string& token, const std::string& expanded) const {
        return (StartsWithPlaceholder(token, 'W') || StartsWithPlaceholder(token, 'C')) && set_.Holds(expanded);
    }

private:
    TextFolderNames names_;
    ProtectedFolderSet set_;
};

std::string ProtectedFolderRefusal(const std::vector<std::string>& tokens, const std::string& expanded,
                                   const TypicalProtectedFolders& protectedFolders) {
    if (!protectedFolders.Holds(tokens[1], expanded)) return "";
    return tokens[0] + " on " + Quoted(tokens[1]) + " is refused: a protected folder, or one that holds a " +
           "protected folder (" + expanded + " on a typical machine); the tool never removes or empties such " +
           "a folder, so the command does nothing";
}

// The roots of the system's own set on the typical machine.
SystemRootTexts TypicalRoots() {
    return {kTypicalWindowsFolder, "C:\\PROGRAM FILES", "C:\\PROGRAM FILES\\COMMON FILES"};
}

// `folder` (the token as `raw`, expanded) as the typical machine spells it:
// upper-cased, without a trailing backslash. The Windows folder counts only
// as @W names it, as for the protected folders; Program Files and Common
// Files, which no placeholder names, by their typical paths.
bool SystemPath(const std::string& raw, std::string folder, SystemRoot& root, std::string& relative) {
    folder = UpperCopy(WithBackslashes(folder));
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    if (!SplitSystemPath(folder, TypicalRoots(), root, relative)) return false;
    return root != SystemRoot::Windows || StartsWithPlaceholder(raw, 'W');
}

std::string Below(const std::string& relative, const std::string& name) {
    return relative.empty() ? UpperCopy(name) : relative + "\\" + UpperCopy(name);
}

// A command on what a fresh system holds, with the placeholders as on the
// typical machine: a folder of the set or one that holds one, a file or a
// value of the set. "" when the command names none.
std::string SystemSetRefusal(const std::vector<std::string>& tokens, RootKey root, const std::string& expanded) {
    const std::string& keyword = tokens[0];
    SystemRoot where;
    std::string relative;
    if (keyword == "FILEKILLFOLDER" || keyword == "FILEKILLFOLDERE") {
        if (!SystemPath(tokens[1], expanded, where, relative) || !HoldsSystemFolder(where, relative)) return "";
        return keyword + " on " + Quoted(tokens[1]) + " is refused: a folder of the system's own, or one that "
               "holds one; the tool never removes or empties it, so the command does nothing";
    }
    if (keyword == "FILEKILLFILE" || keyword == "FILERENAME") {
        if (!SystemPath(tokens[1], expanded, where, relative)) return "";
        for (std::size_t name = 2; name < tokens.size(); ++name) {
            if (!IsSystemFile(where, Below(relative, tokens[name]))) continue;
            return keyword + " of " + Quoted(tokens[name]) + " is refused: a file of the system's own; the tool "
                   "never deletes or renames it, so the command does nothing";
        }
        return "";
    }
    if (keyword == "REGKILLVALUE" &&
        RefuseValueDeletion(root, CleanKeyPath(tokens[2]), tokens[3]) == KeyRefusal::SystemValue) {
        return keyword + " of " + Quoted(tokens[3]) + " in " + KeyText(root, CleanKeyPath(tokens[2])) +
               " is refused: " + DescribeRefusal(KeyRefusal::SystemValue) +
               "; the tool never deletes it, so the command does nothing";
    }
    return "";
}

// The finding for one command that runs, or "" when the tool acts on it.
std::string Refusal(const std::vector<std::string>& tokens, RootKey root, const CleanupScript& typical,
                    const TypicalProtectedFolders& protectedFolders) {
    const CommandFacts* facts = FindCommandFacts(tokens[0]);
    const CommandGuard guard = facts->guard;
    if (guard == CommandGuard::None) return "";
    const std::size_t index = facts->GuardedToken();
    std::string token = tokens[index];
    typical.ExpandPlaceholders(token);
    if (guard == CommandGuard::FilePath || guard == CommandGuard::Folder || guard == CommandGuard::ComponentPath) {
        const PathRefusal refusal = RefusePath(token);
        if (refusal == PathRefusal::None && guard == CommandGuard::Folder) {
            const std::string folder = ProtectedFolderRefusal(tokens, token, protectedFolders);
            return folder.empty() ? SystemSetRefusal(tokens, root, token) : folder;
        }
        if (refusal == PathRefusal::None) {
            const std::string name = FileNameRefusal(tokens, facts->nameToken);
            return name.empty() ? SystemSetRefusal(tokens, root, token) : name;
        }
        const char* what = guard != CommandGuard::ComponentPath
                               ? "the tool acts on files only through a full plain path"
                               : "the tool loads and registers components only by a full plain path";
        return tokens[0] + " on " + Quoted(tokens[index]) + " is refused: " + DescribeRefusal(refusal) +
               "; " + what + " (C:\\Folder\\... or \\\\server\\share\\...), so the command does nothing";
    }
    const std::string cleanPath = CleanKeyPath(token);
    KeyRefusal refusal = guard == CommandGuard::KeyTree ? RefuseKeyTree(root, cleanPath) : RefuseValueKey(root, cleanPath);
    const char* why = guard == CommandGuard::KeyTree ? "; the tool never deletes such a key"
                                              : "; value commands need a key below the root key";
    if (guard == CommandGuard::DriverSubkeys && refusal == KeyRefusal::None) {
        // REGKILLDRIVER deletes subkeys of the named key: a numbered one
        // stands for them all, as a device class key holds them.
        refusal = RefuseKeyTree(root, cleanPath + "\\0000");
        why = "; so is every subkey of it, and REGKILLDRIVER deletes only subkeys";
    }
    // A command under no root key is reported with the root key names.
    if (refusal == KeyRefusal::NoRoot) return "";
    if (refusal == KeyRefusal::None) return SystemSetRefusal(tokens, root, token);
    return tokens[0] + " on " + KeyText(root, cleanPath) + " is refused: " + DescribeRefusal(refusal) + why +
           ", so the command does nothing";
}

}  // namespace

void CheckGuards(const ScriptTrace& trace, const CleanupScript& script, Diagnostics& out) {
    NoActions actions;
    CleanupScript typical(actions);
    typical.windowsFolder = kTypicalWindowsFolder;
    typical.installFolder = kTypicalInstallFolder;
    typical.programsFolder = kTypicalProgramsFolder;
    const TypicalProtectedFolders protectedFolders;
    for (std::size_t s = 0; s < script.sections.size(); ++s) {
        const std::vector<ScriptCommand>& commands = script.sections[s].commands;
        RootKey root = RootKey::None;  // as a run of the section starts
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const std::vector<std::string> tokens = commands[c].tokens.ToStrings();
            if (tokens.size() > 1) LookUpRootKey(tokens[1], root);
            const int tokensRead = TokensReadBy(tokens[0]);
            // Commands of another length never run and have findings of their own.
            if (tokensRead < 0 || tokens.size() != static_cast<std::size_t>(tokensRead)) continue;
            const std::string text = Refusal(tokens, root, typical, protectedFolders);
            if (!text.empty()) AddError(out, trace.commandLines[s][c], text);
        }
    }
}

}  // namespace ovrin::cleanscript
