// What makes a path from a script safe to act on, judged on its text alone:
// the file and component actions refuse anything else before they touch
// the machine, and cleanscript reports the same refusals. Whether a plain
// path names a protected folder is the actions' own question, asked of the
// file system.
#pragma once

#include <string>

namespace ovrin {

enum class PathRefusal {
    None,
    Empty,
    UnsetPlaceholder,  // holds the text an unset @W, @A or @C expands to
    DeviceForm,        // \\?\, \\.\ or \??\ namespace paths
    Relative,          // not X:\... and not \\server\share\...
    Root,              // a drive root or a share root itself
    DotComponent,      // ".", "..", or a component of dots and blanks only
    TrailingDotOrSpace,  // the system drops them, so the path names another
    DeviceName,        // a component the system reads as a device (NUL, COM1, CON.TXT)
    BadCharacter,      // wildcards, quotes, <, >, |, a colon past the drive
};

// Why `path` may not be acted on, or PathRefusal::None. Forward slashes
// count as backslashes; a trailing backslash is allowed.
PathRefusal RefusePath(const std::string& path);

enum class FileNameRefusal { None, Empty, Wildcard, Separator, DotName, DeviceName };

// Why a file name given beside a folder may not be used: it must name one
// entry of that folder and nothing else.
FileNameRefusal RefuseFileName(const std::string& name);

// Whether the system's path calls read `name` (one component) as a device
// rather than a file: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, and
// the 95 family's CLOCK$, in any case, also with an extension or with
// blanks before it ("nul.txt", "Com1 .log").
bool IsDeviceName(const std::string& name);

// Short English reasons for messages and reports ("a relative path").
const char* DescribeRefusal(PathRefusal refusal);
const char* DescribeRefusal(FileNameRefusal refusal);

// The path with every '/' turned into '\', trail bytes of double-byte
// characters left alone.
std::string WithBackslashes(std::string path);

// The path as the file guard hands it on: backslashes only, none at the
// end, so that joining a name gives one separator. A trail byte that
// happens to be '\' stays.
std::string TidyPath(const std::string& path);

}  // namespace ovrin
