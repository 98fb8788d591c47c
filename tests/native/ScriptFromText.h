// Parses a decoded script text the way the loader does.
#pragma once

#include <string>

#include "script/CleanupScript.h"

namespace ovrin::test {

inline void ParseText(CleanupScript& script, const std::string& text) {
    script.ParseText(text);
}

// Parses a script text line by line without a stream, for tests that run
// where no temporary file may be made (the loader's line reading aside).
inline void ParseLines(CleanupScript& script, const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        script.currentLine = text.substr(start, end - start);
        script.ParseLine();
        start = end + 1;
    }
}

}  // namespace ovrin::test
