// Deletion at the next restart, for what a run could not delete now: the
// restart comes before any program can hold the files open again.
#pragma once

#include <string>
#include <vector>

#include "actions/CheckedPath.h"

namespace ovrin {

// Schedules `files`, then `folders` deepest first, and returns what the
// restart will remove: the files scheduled, and each scheduled folder whose
// every entry is among them (a folder that still holds anything else, or
// cannot be listed, stays at the restart and is not returned). Only paths
// the guard made can be handed in: what the restart deletes passed the same
// checks as what the run deleted, and a path whose way holds a link by the
// end of the run is not scheduled at all. The NT family queues each path with
// MoveFileExA; the 95 family has WININIT.INI in the Windows folder, which
// deletes files only, so folders are not scheduled there.
std::vector<std::string> ScheduleDeletionAtRestart(const std::vector<CheckedPath>& files,
                                                   const std::vector<CheckedPath>& folders);

// Of the folders in `keptNotEmpty` (removed only once empty, and not empty
// at the time), those whose every entry is among `files` and `folders`, or
// among the folders so found: once the restart has deleted those, they are
// empty, so they may be scheduled after them.
std::vector<CheckedPath> FoldersEmptiedByRestart(const std::vector<CheckedPath>& keptNotEmpty,
                                                 const std::vector<CheckedPath>& files,
                                                 const std::vector<CheckedPath>& folders);

}  // namespace ovrin
