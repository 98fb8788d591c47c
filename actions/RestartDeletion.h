// Deletion at the next restart, for what a run could not delete now: the
// restart comes before any program can hold the files open again.
#pragma once

#include <string>
#include <vector>

namespace ovrin {

// Schedules `files`, then `folders` deepest first, and returns the paths
// scheduled. The NT family queues each with MoveFileExA; the 95 family has
// WININIT.INI in the Windows folder, which deletes files only, so folders
// are not scheduled there.
std::vector<std::string> ScheduleDeletionAtRestart(const std::vector<std::string>& files,
                                                   const std::vector<std::string>& folders);

}  // namespace ovrin
