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

// Null restores the default, which records nothing. Returns the previous one.
LeftEntryRecorder* SetLeftEntryRecorder(LeftEntryRecorder* recorder);

void RecordLeft(const LeftEntry& entry);

}  // namespace ovrin
