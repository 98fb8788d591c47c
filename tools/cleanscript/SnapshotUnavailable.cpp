/*
 * Makes TakeSnapshot fail with an explanation where there is no Windows, leaving the snapshot as
 * it was.
 */
#include "tools/cleanscript/Snapshot.h"

namespace ovrin::cleanscript {

bool TakeSnapshot(const std::vector<std::string>&, Snapshot&, std::string& error) {
    error = "snapshot needs Windows (or Wine): it reads this machine's files and registry";
    return false;
}

}  // namespace ovrin::cleanscript
