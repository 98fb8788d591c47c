// Parses a decoded script text the way the loader does.
#pragma once

#include <string>

#include "script/CleanupScript.h"

namespace ovrin::test {

inline void ParseText(CleanupScript& script, const std::string& text) {
    script.ParseText(text);
}

}  // namespace ovrin::test
