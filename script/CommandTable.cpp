#include "script/CommandTable.h"

#include "script/ScriptText.h"

namespace ovrin {

const CommandFacts kCommandFacts[] = {
    {"FILEKILLFILE", 3, false},
    {"FILEKILLFOLDER", 2, false},
    {"FILEKILLFOLDERE", 2, false},
    {"FILERENAME", 4, false},
    {"REGKILLVALUE", 4, true},
    {"REGKILLKEY", 3, true},
    {"REGKILLKEYE", 3, true},
    {"UNREG", 2, false},
    {"REGKILLMULTI", 5, true},
    {"UNINSTALL", 2, false},
    {"REGKILLDRIVER", 5, true},
    {"REGSETVALUE", 5, true},
    {"GETVERSION", 2, false},
    {"SC", 2, false},
};
const std::size_t kCommandFactsCount = sizeof kCommandFacts / sizeof kCommandFacts[0];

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

const CommandFacts* FindCommandFacts(std::string_view keyword) {
    for (const CommandFacts& facts : kCommandFacts) {
        if (keyword == facts.keyword) return &facts;
    }
    return nullptr;
}

int TokensReadBy(std::string_view keyword) {
    const CommandFacts* facts = FindCommandFacts(keyword);
    return facts == nullptr ? -1 : facts->tokensRead;
}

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

bool IsSharedSectionName(const std::string& name) { return Left(name, 3) == "SC_"; }

}  // namespace ovrin
