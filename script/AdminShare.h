// An administrative share names a drive of a machine: "\\host\C$\x" is
// C:\x on that host. Only this machine's folders can be protected, and the
// tool cannot tell which host is this one, so any host's admin share is
// read as the local drive before a folder is compared.
#pragma once

#include <string>

namespace ovrin {

// "\\host\X$" and "\\host\X$\rest", X a letter of either case, as "X:\" and
// "X:\rest"; every other path as it is. Backslashes only (WithBackslashes).
std::string AdminShareAsDrive(const std::string& path);

}  // namespace ovrin
