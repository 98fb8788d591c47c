// The end of every start's log, whatever ended it: the end time with the
// run's duration, "Exit code: N", and last the one line a log collector
// parses:
//   Result: exit code 3010, removed 214, left 0, scheduled 2, restart needed (a device was removed)
// A start that ends before its run writes the same line with counts of 0.
#pragma once

#include <string>

namespace ovrin {

// What the run did, in the counts of the result line.
struct RunTally {
    int removed = 0;    // files, folders, keys and values deleted
    int left = 0;       // what remains that nothing will remove
    int scheduled = 0;  // what the restart deletes
    bool deviceRemoved = false;  // a driver library removed its device
};

// The finished run's counts, for the end of the log; all 0 until it is set.
void SetRunTally(const RunTally& tally);
const RunTally& RunTallyOfThisStart();

// The result line for `code` and `tally`, without the time of day.
std::string ResultLine(int code, const RunTally& tally);

// Why a restart is needed, "a device was removed, files are deleted at
// the restart", or empty when neither holds.
std::string RestartReasons(const RunTally& tally);

// The last lines of the active log: "Ended: ...", "Exit code: N", and the
// result line with this start's tally. Every way a start ends calls it
// once, as its log's last words.
void LogRunEnd(int code);

}  // namespace ovrin
