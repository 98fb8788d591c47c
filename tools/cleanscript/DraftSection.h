// `draft`: the script section that removes what an installation left, from
// a snapshot taken before it and one taken after it. Commands come in the
// order the reference advises (components before the folders that hold
// them, keys after files); what no command can undo safely is written as a
// comment, one item a line, each beginning with the kind of item:
//
//   # changed: ...   data or a file the installer changed
//   # removed: ...   what the installer took away
//   # stays: ...     what the tool may not or cannot remove
//   # shared: ...    what looks shared, with the command that would remove it
//   # unsure: ...    what the draft cannot tell, or cannot write as a command
//   # noise: ...     with --keep-noise, a place Windows or Wine writes itself
#pragma once

#include <functional>
#include <string>

#include "tools/cleanscript/Snapshot.h"

namespace ovrin::cleanscript {

struct DraftOptions {
    std::string product;        // the section's name
    std::string installFolder;  // @A; empty: the one AFTER's machine would accept
    std::string shared;         // a shared section for what looks shared; empty: comments
    bool keepNoise = false;
};

// Reads a file that a snapshot names; false when it cannot.
using FileReader = std::function<bool(const std::string& path, std::string& bytes)>;

std::string DraftSection(const Snapshot& before, const Snapshot& after, const DraftOptions& options,
                         const FileReader& readFile);

// The same in two steps, so that a caller can let the snapshots go before
// the check: the section as drafted, then PassCheck (DraftCheck.h) on it.
// What the draft holds beside the snapshots (their differences, the
// indexes of what is new, the commands and notes) is in step with what
// is new, never with what the machines hold.
std::string DraftUnchecked(const Snapshot& before, const Snapshot& after, const DraftOptions& options,
                           const FileReader& readFile);

// Why `name` cannot name a drafted section, or empty: the name must read
// back as itself from a header line.
std::string RefuseSectionName(const std::string& name, bool shared);

}  // namespace ovrin::cleanscript
