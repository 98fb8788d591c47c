// The walk a Wine test run takes. Under Wine the machine's own walk is
// the held-folder one; `--walk=path` makes the run take the path walk
// that Windows takes, `--walk=held` Wine's, for the whole run (see
// WineTestMain.cpp). A row that cannot run on the walk of the run is
// skipped with the reason below.
#pragma once

namespace ovrin::test {

// Whether a Unix link to a file would cost its target: on the path walk
// under Wine, DeleteFileA on such a link (listed as a plain file) deletes
// the file it points to, and nothing on that walk can tell.
bool FileLinksReachTheirTargets();

extern const char kFileLinksReachTheirTargets[];

}  // namespace ovrin::test
