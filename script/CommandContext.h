// What one command's handler sees while it runs (see script/CommandTable.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/CleanupActions.h"
#include "script/RunMode.h"
#include "script/RunRemains.h"
#include "script/TokenList.h"

namespace ovrin {

class CleanupScript;
struct CommandFacts;
struct ScriptSection;

struct CommandContext {
    CleanupScript& script;
    CleanupActions& actions;
    ScriptSection& section;
    const CommandFacts* facts;   // the command's row of the command table
    RunMode mode;
    RootKey root;
    const TokenList& raw;        // stored tokens, keyword first
    std::vector<std::string> t;  // t[0] the keyword, t[i] token i expanded
    std::int32_t traces;         // the section's traces so far
    RunRemains* remains;         // ProbeRemains only
};

}  // namespace ovrin
