/*
 * Checks the parsed script for commands and sections that would not do what they say. CheckModel
 * first takes each section's commands one at a time through CheckCommand, then follows the root
 * key through that section, and last compares sections with each other: SC targets, shared
 * sections without a user, repeated names and section 0. Findings go to the caller's Diagnostics
 * with line numbers from the trace, whose lists must run parallel to the script's sections and
 * commands.
 */
#include "tools/cleanscript/ModelRules.h"

#include "script/CommandTable.h"
#include "script/ScriptText.h"
#include "tools/cleanscript/NearestName.h"

namespace ovrin::cleanscript {

namespace {

bool IsRootKeyName(const std::string& token) {
    RootKey key = RootKey::None;
    // The key itself is not wanted here, only whether the lookup succeeds.
    return LookUpRootKey(token, key);
}

// Both forms are passed in; 1 takes the first, and 0 takes the second like any larger number.
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "; did you mean 'FILEKILLFOLDER'?" for a slip of the pen, else "".
std::string MeantKeyword(const std::string& keyword) {
    // Taken from the command table on each call, so a keyword added there can be suggested at
    // once.
    std::vector<std::string> keywords;
    for (std::size_t i = 0; i < kCommandFactsCount; ++i) keywords.push_back(kCommandFacts[i].keyword);
    const std::string meant = NearestName(keyword, keywords);
    return meant.empty() ? "" : "; did you mean " + Quoted(meant) + "?";
}

// The same for an SC that names no section: shared sections only, since
// SC runs no other.
std::string MeantSharedSection(const CleanupScript& script, const std::string& name) {
    std::vector<std::string> shared;
    for (const std::string& section : script.sectionNames) {
        if (IsSharedSectionName(section)) shared.push_back(section);
    }
    const std::string meant = NearestName(name, shared);
    return meant.empty() ? "" : "; did you mean " + Quoted(meant) + "?";
}

void CheckUnknownKeyword(const std::vector<std::string>& tokens, int line, Diagnostics& out) {
    // Tokens are upper-cased, so a line "autostart" arrives here as AUTOSTART too. The general
    // text about an unknown keyword would not tell the writer what is wrong with it.
    if (tokens[0] == "AUTOSTART") {
        AddError(out, line, "this AUTOSTART line does not count: only a line of AUTOSTART alone, in "
                            "capitals and without a comment, starts the cleaning by itself");
        return;
    }
    std::string text = "unknown keyword " + Quoted(tokens[0]) + ": the command does nothing";
    // A misspelt command does nothing itself, but its first argument still changes the root key,
    // which can send later registry commands to another key.
    if (tokens.size() > 1 && IsRootKeyName(tokens[1])) {
        text += ", but its root key " + tokens[1] + " is taken by the registry commands after it";
    }
    text += MeantKeyword(tokens[0]);
    AddError(out, line, text);
}

void CheckPlaceholders(const std::vector<std::string>& tokens, std::size_t nameToken, int line, Diagnostics& out) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // The bound leaves out a lone '@' at the end of a token, which has no second character to
        // form a pair.
        for (std::size_t pos = 0; pos + 1 < token.size(); ++pos) {
            if (token[pos] != '@') continue;
            const char next = token[pos + 1];
            const bool folder = next == 'W' || next == 'A' || next == 'C';
            // A nameToken of 0 means the command has no file name; i starts at 1, so this never
            // matches then.
            if (i == nameToken && folder) {
                AddWarning(out, line, "the file name of " + tokens[0] + " is never expanded: " +
                           Quoted(token.substr(pos, 2)) + " stays as written");
            } else if (!folder && next != '@') {
                AddWarning(out, line, Quoted(token.substr(pos, 2)) +
                           " is not a placeholder (@W, @A, @C, @@) and stays as written");
            }
            // For "@@W" the first two characters are one pair and W is plain text. Without the
            // skip, the second '@' would be paired with W and taken for a placeholder.
            ++pos;  // the pair is consumed, as the interpreter does
        }
    }
}

// Root keys as a run of the section sees them: any command's token 1 may
// name one, and the registry commands use the last one named.
void CheckRootKeys(const ScriptSection& section, const std::vector<int>& lines, Diagnostics& out) {
    // Starts anew for each section, because a root key named in one section does not carry over
    // into the next.
    bool rootNamed = false;
    for (std::size_t i = 0; i < section.commands.size(); ++i) {
        const std::vector<std::string> tokens = section.commands[i].tokens.ToStrings();
        // Read from every command, even one with an unknown keyword or a wrong number of
        // arguments, since these set the root key as well.
        const bool names = tokens.size() > 1 && IsRootKeyName(tokens[1]);
        const CommandFacts* facts = FindCommandFacts(tokens[0]);
        // Commands that do not run already have a finding from CheckCommand. An entry of the
        // command table with usesRootKey must read at least two tokens, because the text below
        // takes tokens[1].
        const bool runs = facts != nullptr && tokens.size() == static_cast<std::size_t>(facts->tokensRead);
        if (runs && facts->usesRootKey && !names) {
            std::string text = Quoted(tokens[1]) + " is not a root key name (HKEY_LOCAL_MACHINE, "
                               "HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, HKEY_USERS, HKEY_CURRENT_CONFIG)";
            // The two cases differ in harm: after an earlier root key the command acts on a key
            // the writer may not have meant, otherwise it acts on none.
            text += rootNamed ? ": the command works under the root key named before it"
                              : " and no command before it in this section names one: "
                                "the command works on no key";
            AddError(out, lines[i], text);
        }
        rootNamed = rootNamed || names;
    }
}

bool IsProduct(const CleanupScript& script, std::size_t index) {
    // Section 0 is never run, so it is no product whatever its name.
    return index >= 1 && !IsSharedSectionName(script.sectionNames[index]);
}

// Checks every SC command and returns, per section, whether a product names it.
std::vector<bool> CheckSharedReferences(const ScriptTrace& trace, const CleanupScript& script,
                                        Diagnostics& out) {
    // One entry per section, under the same index as script.sections; CheckSharedSections relies
    // on that.
    std::vector<bool> namedByProduct(script.sections.size(), false);
    for (std::size_t s = 0; s < script.sections.size(); ++s) {
        const std::vector<ScriptCommand>& commands = script.sections[s].commands;
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const std::vector<std::string> tokens = commands[c].tokens.ToStrings();
            // An SC without a name is reported by CheckCommand as short of arguments.
            if (tokens[0] != "SC" || tokens.size() < 2) continue;
            const int line = trace.commandLines[s][c];
            const int target = script.FindSectionByName(tokens[1]);
            if (target < 0) {
                AddError(out, line, "SC names no section: no section is called " + Quoted(tokens[1]) +
                         " (letter case aside)" + MeantSharedSection(script, tokens[1]));
            } else if (!IsSharedSectionName(script.sectionNames[target])) {
                AddError(out, line, "SC names section " + Quoted(script.sectionNames[target]) +
                         " (line " + std::to_string(trace.sectionLines[target]) +
                         "), which is not shared: shared section names begin with \"SC_\" in capitals");
            } else if (IsProduct(script, s)) {
                // An SC inside a shared section or in section 0 gets the checks above, but does
                // not count as use by a product.
                namedByProduct[target] = true;
            }
        }
    }
    return namedByProduct;
}

void CheckSharedSections(const ScriptTrace& trace, const CleanupScript& script,
                         const std::vector<bool>& namedByProduct, Diagnostics& out) {
    for (std::size_t s = 0; s < script.sections.size(); ++s) {
        if (!IsSharedSectionName(script.sectionNames[s]) || namedByProduct[s]) continue;
        AddWarning(out, trace.sectionLines[s], "shared section " + Quoted(script.sectionNames[s]) +
                   " is named by no product's SC command: " +
                   (s == 0 ? "nothing ever runs it" : "only Clean All removes it"));
    }
}

// SC and the product list cannot tell such sections apart.
void CheckRepeatedNames(const ScriptTrace& trace, const CleanupScript& script, Diagnostics& out) {
    for (std::size_t s = 1; s < script.sections.size(); ++s) {
        // Upper-cased because SC's own argument arrives that way, so this finds the section SC
        // would reach. With "Foo" as section 1 and "FOO" as section 3, the lookup gives 1 for
        // both, and only section 3 is reported.
        const int first = script.FindSectionByName(UpperCopy(script.sectionNames[s]));
        if (first < 0 || static_cast<std::size_t>(first) == s) continue;
        AddWarning(out, trace.sectionLines[s], "section " + Quoted(script.sectionNames[s]) +
                   " has the name of section " + Quoted(script.sectionNames[first]) + " (line " +
                   std::to_string(trace.sectionLines[first]) + "), letter case aside: SC always reaches that one");
    }
}

void CheckSectionZero(const ScriptTrace& trace, const CleanupScript& script, Diagnostics& out) {
    if (script.sections.empty()) return;
    const std::string& name = script.sectionNames[0];
    // An empty name has no header to complain about, and a shared name in this place is left to
    // CheckSharedSections.
    if (name.empty() || IsSharedSectionName(name)) return;
    AddWarning(out, trace.sectionLines[0], "section " + Quoted(name) +
               " is section 0, which the tool never offers, probes or runs; "
               "put a section before it if it is meant as a product");
}

// More tokens than the keyword reads: most likely an unquoted path with a
// blank, whose first part names something else. The tool runs none of it.
void CheckExtraTokens(const std::vector<std::string>& tokens, std::size_t wanted, int line, Diagnostics& out) {
    AddError(out, line, tokens[0] + " reads " + Count(wanted, "argument", "arguments") + " but has " +
             std::to_string(tokens.size() - 1) + ": the tool skips the command (a blank ends a token: "
             "quote texts that hold blanks)");
}

// The tool removes one named file: an empty name or a wildcard would need a
// search it never makes, so it skips such a command.
void CheckFileName(const std::vector<std::string>& tokens, std::size_t nameToken, int line, Diagnostics& out) {
    // CheckCommand calls this even after it found too few arguments, so the name may be absent.
    if (nameToken == 0 || tokens.size() <= nameToken) return;
    const std::string& name = tokens[nameToken];
    if (name.empty()) {
        AddError(out, line, "the file name of " + tokens[0] + " is empty: the tool skips the command");
    } else if (name.find_first_of("*?") != std::string::npos) {
        AddError(out, line, "the file name of " + tokens[0] + " " + Quoted(name) +
                 " holds a wildcard (* or ?): the tool skips the command");
    }
}

// Tokens are upper-cased, so a new name that differs from the current one
// in case alone is the same name: the file stays as it is.
void CheckRenameOntoItself(const std::vector<std::string>& tokens, int line, Diagnostics& out) {
    // The size is tested before tokens 2 and 3 are read; a command of another length is already
    // reported.
    if (tokens[0] != "FILERENAME" || tokens.size() != 4 || tokens[2] != tokens[3]) return;
    AddWarning(out, line, "FILERENAME renames " + Quoted(tokens[2]) +
               " onto itself (letter case does not count): the file stays as it is");
}

}  // namespace

// Needs at least the keyword in tokens. A wrong number of arguments does not end the checks, so
// one command can get several findings and the writer can mend them together.
void CheckCommand(const std::vector<std::string>& tokens, int line, Diagnostics& out) {
    const CommandFacts* facts = FindCommandFacts(tokens[0]);
    if (facts == nullptr) {
        CheckUnknownKeyword(tokens, line, out);
        // Without facts there is no argument count and no place of the file name to check against.
        return;
    }
    // tokensRead includes the keyword: a command that reads 3 tokens wants 2 arguments, so a line
    // of 2 tokens gives 1 and is reported as short.
    const std::size_t wanted = static_cast<std::size_t>(facts->tokensRead) - 1;
    const std::size_t given = tokens.size() - 1;
    if (given < wanted) {
        AddError(out, line, tokens[0] + " reads " + Count(wanted, "argument", "arguments") + " (" +
                 facts->argumentNames + ") but has " + std::to_string(given) + ": the command does nothing");
    } else if (given > wanted) {
        CheckExtraTokens(tokens, wanted, line, out);
    }
    CheckFileName(tokens, facts->nameToken, line, out);
    CheckRenameOntoItself(tokens, line, out);
    CheckPlaceholders(tokens, facts->nameToken, line, out);
}

void CheckModel(const ScriptTrace& trace, const CleanupScript& script, Diagnostics& out) {
    for (std::size_t s = 0; s < script.sections.size(); ++s) {
        const ScriptSection& section = script.sections[s];
        for (std::size_t c = 0; c < section.commands.size(); ++c) {
            CheckCommand(section.commands[c].tokens.ToStrings(), trace.commandLines[s][c], out);
        }
        CheckRootKeys(section, trace.commandLines[s], out);
    }
    // The inner call must finish first, as its result tells which shared sections a product names.
    // Its own findings about SC commands are thus added before those about unused sections.
    CheckSharedSections(trace, script, CheckSharedReferences(trace, script, out), out);
    CheckRepeatedNames(trace, script, out);
    CheckSectionZero(trace, script, out);
}

}  // namespace ovrin::cleanscript
