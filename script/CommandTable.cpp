#include "script/CommandTable.h"

#include "script/CommandHandlers.h"
#include "script/ScriptText.h"

namespace ovrin {

using G = CommandGuard;
using P = ProbedIn;
using L = Leaves;

const CommandFacts kCommandFacts[] = {
    {"FILEKILLFILE", 3, false, "folder, file name", G::FilePath, P::Files, L::FileInFolder,
     handlers::FileKillFile, 2},
    {"FILEKILLFOLDER", 2, false, "folder", G::Folder, P::Files, L::Folder, handlers::FileKillFolder},
    {"FILEKILLFOLDERE", 2, false, "folder", G::Folder, P::None, L::Nothing, handlers::FileKillFolderIfEmpty},
    {"FILERENAME", 4, false, "folder, current name, new name", G::FilePath, P::Files, L::Nothing,
     handlers::FileRename},
    {"REGKILLVALUE", 4, true, "root key, key path, value name", G::ValueKey, P::Registry, L::Value,
     handlers::RegKillValue},
    {"REGKILLKEY", 3, true, "root key, key path", G::KeyTree, P::Registry, L::Key, handlers::RegKillKey},
    {"REGKILLKEYE", 3, true, "root key, key path", G::KeyTree, P::None, L::Nothing, handlers::RegKillKeyIfEmpty},
    {"UNREG", 2, false, "file of a COM server", G::ComponentPath, P::None, L::Nothing, handlers::Unreg},
    {"REGKILLMULTI", 5, true, "root key, key path, value name, item text", G::ValueKey, P::None, L::ValueText,
     handlers::RegKillMulti},
    {"UNINSTALL", 2, false, "file of a driver library", G::ComponentPath, P::None, L::Nothing,
     handlers::Uninstall},
    {"REGKILLDRIVER", 5, true, "root key, key path, value name, value text", G::DriverSubkeys, P::None,
     L::ValueText, handlers::RegKillDriver},
    {"REGSETVALUE", 5, true, "root key, key path, value name, data", G::ValueKey, P::None, L::Nothing,
     handlers::RegSetValue},
    {"GETVERSION", 2, false, "file", G::FilePath, P::FilesUncounted, L::Nothing, handlers::GetVersion},
    {"SC", 2, false, "shared section name", G::None, P::FilesUncounted, L::Nothing, handlers::SharedComponent},
};
const std::size_t kCommandFactsCount = sizeof kCommandFacts / sizeof kCommandFacts[0];

std::size_t CommandFacts::GuardedToken() const {
    switch (guard) {
    case CommandGuard::None: return 0;
    case CommandGuard::FilePath:
    case CommandGuard::Folder:
    case CommandGuard::ComponentPath: return 1;
    default: return 2;
    }
}

namespace {

struct RootKeyEntry {
    const char* name;
    RootKey key;
};

const RootKeyEntry kRootKeyNames[] = {
    {"HKEY_LOCAL_MACHINE", RootKey::LocalMachine},
    {"HKEY_CURRENT_USER", RootKey::CurrentUser},
    {"HKEY_CLASSES_ROOT", RootKey::ClassesRoot},
    {"HKEY_USERS", RootKey::Users},
    {"HKEY_CURRENT_CONFIG", RootKey::CurrentConfig},
};

}  // namespace

// The pointer refers to a row of the constant table, so it stays valid and must not be freed.
const CommandFacts* FindCommandFacts(std::string_view keyword) {
    for (const CommandFacts& facts : kCommandFacts) {
        if (keyword == facts.keyword) return &facts;
    }
    return nullptr;
}

// The keyword counts too: REGKILLKEY gives 3, for itself, the root key and the key path.
int TokensReadBy(std::string_view keyword) {
    const CommandFacts* facts = FindCommandFacts(keyword);
    return facts == nullptr ? -1 : facts->tokensRead;
}

// On false, key keeps its old value. Only full names match, so HKLM is not found.
bool LookUpRootKey(std::string_view token, RootKey& key) {
    for (const RootKeyEntry& entry : kRootKeyNames) {
        if (token == entry.name) {
            key = entry.key;
            return true;
        }
    }
    return false;
}

const char* RootKeyName(RootKey key) {
    for (const RootKeyEntry& entry : kRootKeyNames) {
        if (key == entry.key) return entry.name;
    }
    return nullptr;
}

// The underscore is part of the test: SC_FONTS is a shared section, SCFONTS is not.
bool IsSharedSectionName(const std::string& name) { return Left(name, 3) == "SC_"; }

}  // namespace ovrin
