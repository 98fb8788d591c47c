// Hears of each command a run of the interpreter reaches, before and after
// it runs, in every mode. The log of a run, `cleanscript plan` and tests
// listen here instead of restating the dispatch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/CleanupActions.h"
#include "script/RunMode.h"
#include "script/TokenList.h"

namespace ovrin {

// Why a command of the script did nothing at all.
enum class CommandSkip {
    UnknownKeyword,  // token 0 names no command
    WrongLength,     // more or fewer tokens than the keyword reads
};

struct CommandEvent {
    int section;                          // index of the section the command stands in
    std::size_t position;                 // index of the command within that section
    RunMode mode;
    RootKey root;                         // the root key the command works under
    const TokenList& raw;                 // stored tokens, keyword first
    const std::vector<std::string>& args; // args[0] the keyword, args[i] token i expanded
    // The section's traces so far, as the probes count them: read before
    // and after a command, it tells whether that command found its trace.
    const std::int32_t* traces = nullptr;
};

class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void BeforeCommand(const CommandEvent&) {}
    virtual void AfterCommand(const CommandEvent&) {}
    // `args` holds the stored tokens unexpanded: the command never ran.
    virtual void SkippedCommand(const CommandEvent&, CommandSkip) {}
    // A shared section's reference count after an SC changed it.
    virtual void ReferenceCountChanged(int /*section*/, std::int32_t /*count*/) {}
};

}  // namespace ovrin
