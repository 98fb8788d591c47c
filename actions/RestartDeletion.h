// Deletion at the next restart, for what a run could not delete now: the
// restart comes before any program can hold the files open again.
#pragma once

#include <string>
#include <vector>

#include "actions/CheckedPath.h"

namespace ovrin {

// Schedules `files`, then `folders` deepest first, and returns the paths
// scheduled. Only paths the guard made can be handed in: what the restart
// deletes passed the same checks as what the run deleted. The NT family queues each with MoveFileExA; the 95 family has
// WININIT.INI in the Windows folder, which deletes files only, so folders
// are not scheduled there.
std::vector<std::string> ScheduleDeletionAtRestart(const std::vector<CheckedPath>& files,
                                                   const std::vector<CheckedPath>& folders);

}  // namespace ovrin
