// Parses a script text the way the loader does, through a C stream.
#pragma once

#include <cstdio>
#include <string>

#include "script/CleanupScript.h"

namespace ovrin::test {

inline void ParseText(CleanupScript& script, const std::string& text) {
    std::FILE* stream = std::tmpfile();
    if (stream == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::rewind(stream);
    script.ParseStream(stream);
    std::fclose(stream);
}

}  // namespace ovrin::test
