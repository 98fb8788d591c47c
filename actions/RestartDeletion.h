// Deletion at the next restart, for what a run could not delete now: the
// restart comes before any program can hold the files open again.
#pragma once

#include <string>
#include <vector>

#include "actions/CheckedPath.h"

namespace ovrin {

// Schedules `files`, then those of `folders`, deepest first, whose every
// entry is scheduled before them (a folder that would still hold anything
// else, or cannot be listed, would stay at the restart and is not
// scheduled), and returns what it scheduled: what the restart will
// remove. A path already scheduled (by an earlier run) is not added again
// but is returned. Only paths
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
