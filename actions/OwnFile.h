// A file the tool writes for itself (the log), at a path the person who
// starts it names. The tool runs as an administrator and the path often
// lies in a folder every user may write to, so another user may have put
// a link, a hard link or a second name of a precious file there before
// the run: the file is written only when it is the plain file it looks
// like, and it is emptied only after that has been checked on the handle
// the run then writes through, so that nothing can be swapped in between.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

enum class OwnFileRefusal {
    None,
    NotPlainPath,  // not a full plain path the file guards accept (device, namespace, relative, root)
    LinkOnTheWay,  // a link or junction on the way, or the file itself a link
    Folder,        // the path names a folder
    HardLink,      // the file has other names: writing it would change them too
    TheScript,     // the path reaches the script the run reads
    SystemFile,    // a file of the system's own set, which no run may overwrite
    NoAnsiName,    // its folder has no path the code page spells (short names off)
    TheLog,        // the path names the run's log, which is written apart
    NotOpened,     // the system would not open it (the error tells why)
};

// Short English reasons, for the log.
const char* DescribeRefusal(OwnFileRefusal refusal);

struct OwnFile {
    HANDLE handle = INVALID_HANDLE_VALUE;  // open for writing, emptied, others may read
    OwnFileRefusal refusal = OwnFileRefusal::None;
    DWORD error = 0;  // the system's error, for NotOpened
};

// How a file the guards let through is written.
struct OwnFileUse {
    // Kept as it is and opened for reading too, for appending to: the undo
    // file keeps earlier runs' records. Otherwise emptied.
    bool append = false;
    // The run's log, when it has one: a second file must not be it.
    std::string log;
};

// Opens `path` for writing and empties it (or keeps it, to append), or
// refuses and changes nothing. `script` is the script's path (relative
// ones are read against the working directory): the file must not be that
// file under any name. An existing file is opened without being cut; a
// missing one is made new, never through a link that leads elsewhere.
OwnFile OpenOwnFile(const std::string& path, const std::string& script, const OwnFileUse& use = OwnFileUse());

// The same for a path the code page cannot spell (the NT family), as the
// system holds it; `wide` empty: `path` as above. The path is looked at in
// the form that reaches it: its short path where the file is there; else
// its folder's, with the name the wide calls make where the code page
// cannot spell that either. The checks of the way, the file and the
// handle are those above.
OwnFile OpenOwnFile(const std::string& path, const std::wstring& wide, const std::string& script,
                    const OwnFileUse& use = OwnFileUse());

}  // namespace ovrin
