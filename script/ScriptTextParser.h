// Parses a decoded script text into a CleanupScript as the text arrives,
// in chunks of any size: the model is the same as for the whole text at once.
#pragma once

#include <cstddef>

#include "script/CleanupScript.h"
#include "script/ScriptLines.h"

namespace ovrin {

class ScriptTextParser {
public:
    explicit ScriptTextParser(CleanupScript& script) : script_(script) {}

    void Feed(const char* data, std::size_t size) { splitter_.Feed(data, size, Take{script_}); }
    void Finish() { splitter_.Finish(Take{script_}); }

private:
    struct Take {
        CleanupScript& script;
        void operator()(const ScriptLine& line) const {
            if (script.ReadLine(line)) script.ParseLine();
        }
    };

    CleanupScript& script_;
    ScriptLineSplitter splitter_;
};

}  // namespace ovrin
