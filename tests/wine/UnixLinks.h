// Unix symbolic links inside the prefix, made and removed from the Linux
// side: Wine lists a link to a folder as a reparse point (0x410) but can
// neither make nor remove one through the Windows API. Every helper acts
// only on absolute paths inside the prefix without "." or ".." components
// (a link's target too) and returns false, having run nothing, for any other.
#pragma once

#include <string>

namespace ovrin::test {

// The Linux path of a Windows path; empty when Wine cannot say.
std::string UnixPath(const std::string& windowsPath);

// Makes `linkUnixPath` point at `targetUnixPath` and waits until the link
// shows up as `linkWindowsPath`; false when it never does.
bool MakeUnixLink(const std::string& targetUnixPath, const std::string& linkUnixPath,
                  const std::string& linkWindowsPath);

// Removes the link (never its target) and waits until it is gone.
bool RemoveUnixLink(const std::string& linkUnixPath, const std::string& linkWindowsPath);

// Renames the Windows path `from` to `to` from the Linux side, as another
// program would, and waits until `to` shows up; false when it never does.
bool MoveUnixPath(const std::string& from, const std::string& to);

// Makes a folder of the Unix name `unixName` (which may hold characters a
// Windows name cannot, such as '\\') inside the Windows folder `parent`,
// and waits until the parent lists one more entry; false when it never does.
bool MakeUnixFolder(const std::string& parent, const std::string& unixName);

// The same for an empty file of the Unix name `unixName`.
bool MakeUnixFile(const std::string& parent, const std::string& unixName);

// Removes what MakeUnixFolder or MakeUnixFile made, with all it holds,
// from the Linux side: no Windows call reaches some of those names.
bool RemoveUnixEntry(const std::string& parent, const std::string& unixName);

}  // namespace ovrin::test
