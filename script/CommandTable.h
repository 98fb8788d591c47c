// What each keyword of the script is, one row per keyword: the tokens it
// reads, whether it works under the section's current root key, its
// arguments' names, the guard that judges it, the probe it takes part in,
// what the account of a finished run lists when its item stays, and its
// handler. The interpreter dispatches from this table; `check`, `plan` and
// the tests read the same rows. A new keyword is one row and one handler.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "script/CleanupActions.h"

namespace ovrin {

struct CommandContext;  // script/CommandContext.h

// The guard of the actions that judges a command before it touches the
// machine, and so the token it judges: token 1 is the path of file and
// component commands, token 2 the key path of registry commands.
enum class CommandGuard {
    None,           // judges nothing on the machine (SC)
    FilePath,       // a plain absolute path
    Folder,         // a plain absolute path of a folder to remove: not a protected folder
    ComponentPath,  // a plain absolute path of a file that is loaded or run
    KeyTree,        // a key that may be deleted with its tree
    ValueKey,       // a key below a root key whose values may change
    DriverSubkeys,  // a key whose subkeys may be deleted
};

// The probe pass a command takes part in, and so what counts as its trace:
// what its handler returns there is added to the section's traces, except
// in FilesUncounted (GETVERSION's label, SC's references).
enum class ProbedIn { None, Registry, Files, FilesUncounted };

// How the account of a finished run names a command's item that is still
// there; Nothing for commands that are not replayed for it.
enum class Leaves {
    Nothing,
    Folder,        // T1
    FileInFolder,  // T1\raw T2
    Key,           // root\T2
    Value,         // root\T2 [T3]
    ValueText,     // root\T2 [T3] T4
};

// Execute: does the command's work, returns 0. The probe pass: 1 when the
// trace is there. ProbeRemains: non-zero when the item is still there.
using CommandHandler = int (*)(CommandContext&);

struct CommandFacts {
    const char* keyword;
    int tokensRead;            // keyword included; another length does nothing
    bool usesRootKey;          // works under the root key named last in its section
    const char* argumentNames; // "folder, file name", for messages
    CommandGuard guard;
    ProbedIn probedIn;
    Leaves leaves;
    CommandHandler handler;
    // The token that names one file beside the folder in token 1, used as
    // stored: placeholders in it are not replaced (FILEKILLFILE); 0 for none.
    std::size_t nameToken = 0;

    // Token 1 or 2, the one `guard` judges; 0 for CommandGuard::None.
    std::size_t GuardedToken() const;
};

extern const CommandFacts kCommandFacts[];
extern const std::size_t kCommandFactsCount;

// nullptr for a keyword the interpreter does not know.
const CommandFacts* FindCommandFacts(std::string_view keyword);

// -1 for a keyword the interpreter does not know.
int TokensReadBy(std::string_view keyword);

// Token 1 of any command that names a root key sets the key.
bool LookUpRootKey(std::string_view token, RootKey& key);
const char* RootKeyName(RootKey key);  // nullptr for RootKey::None

// Sections an SC command counts references to; they run only when removed.
bool IsSharedSectionName(const std::string& name);

}  // namespace ovrin
