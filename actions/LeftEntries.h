// What a file action had to leave in place. The actions tell each such
// entry to one recorder (none by default), so that later steps (reports,
// deletion at restart) can take them up without the walk changing.
#pragma once

#include <string>

#include "actions/CheckedPath.h"

namespace ovrin {

enum class LeftReason {
    NotDeleted,       // the deletion failed (in use, denied, cancelled at the prompt)
    FolderNotEmptied, // the folder stayed: something in it was left
    Link,             // a link or junction whose removal failed; its target was never entered
    ProtectedFolder,  // a protected folder met inside the tree
    UnusableName,     // a listed name that cannot be joined and has no clean short name
    Swapped,          // the folder's path led elsewhere after a wait; nothing more was done in it
    KeptNotEmpty,     // a folder removed only once empty, which still held something
    DeviceName,       // its name is a device's (NUL, COM1): the system's path calls reach the device
    TrailingDotOrBlank,  // its name ends in a dot or blank, which the system's path calls drop
    UnspellableName,  // its name holds characters the code page cannot spell, and it has no short name to use
};

struct LeftEntry {
    std::string folder;      // the folder the entry lies in (or the folder itself)
    std::string listedName;  // as the listing gave it; empty for the folder itself
    bool isFolder;
    LeftReason reason;
    // The checked path of the entry; null when its name cannot be joined
    // safely (then nothing may be done to it by path).
    const CheckedPath* path;
};

class LeftEntryRecorder {
public:
    virtual ~LeftEntryRecorder() = default;
    virtual void Left(const LeftEntry& entry) = 0;
};

// The reason for an entry the walk met and left with `found`, when what
// kept the walk from it is its name: the walk reached it (or failed to)
// by another name than its own, or the name reached a device. Other
// reasons, and entries the listing shows as links, keep `found`.
LeftReason ReasonByName(const std::string& listedName, bool listedAsLink, LeftReason found);

// Null restores the default, which records nothing. Returns the previous one.
LeftEntryRecorder* SetLeftEntryRecorder(LeftEntryRecorder* recorder);

void RecordLeft(const LeftEntry& entry);

}  // namespace ovrin
