// The [rename] section of WININIT.INI, which the 95 family's real-mode
// start carries out before Windows runs: lines are added to it and every
// line already there, another installer's comments and bare lines
// included, stays where it was, byte for byte.
#pragma once

#include <string>
#include <vector>

namespace ovrin {

// `text` with `lines` added at the end of its first [rename] section (after
// its last line that is not blank), or in a new section at the end.
std::string WithRenameLines(const std::string& text, const std::vector<std::string>& lines);

// Adds `lines` to the file at `path`, made when missing; false when it
// cannot be read or written.
bool AddRenameLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace ovrin
