/*
 * Reads the current platform's flag on each call and inverts it; the text states why a row is
 * skipped.
 */
#include "tests/wine/TestWalk.h"

#include "actions/Platform.h"

namespace ovrin::test {

bool FileLinksReachTheirTargets() { return !CurrentPlatform().fileLinksHideAsFiles; }

const char kFileLinksReachTheirTargets[] =
    "the path walk under Wine: DeleteFileA on a Unix link to a file deletes its target";

}  // namespace ovrin::test
