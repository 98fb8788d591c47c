// What the interpreter makes of a command line: the keywords it knows, how
// many tokens each one reads, which ones work under the section's current
// root key, and the names that set that key. The interpreter checks a
// command's length here; tools that check scripts read the same facts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "script/CleanupActions.h"

namespace ovrin {

struct CommandFacts {
    const char* keyword;
    int tokensRead;    // keyword included; a shorter command does nothing
    bool usesRootKey;  // works under the root key named last in its section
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
