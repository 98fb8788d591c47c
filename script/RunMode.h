// The interpreter's modes. ProbeRemains replays what Execute ran, changing
// nothing, and tells what is still there (see CleanupScript::ListRemains).
#pragma once

#include <cstdint>

namespace ovrin {

enum RunMode : std::int32_t { Execute = 1, ProbeRegistry = 2, ProbeFiles = 3, ProbeRemains = 4 };

}  // namespace ovrin
