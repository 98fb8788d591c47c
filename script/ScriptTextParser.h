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

    // Defined with the parser, so that the way from a chunk to its commands
    // is compiled as one piece.
    void Feed(const char* data, std::size_t size);
    void Finish();

private:
    struct Take {
        ScriptTextParser& parser;
        void operator()(const ScriptLine& line) const { parser.TakeLine(line); }
    };

    void TakeLine(const ScriptLine& line);
    bool InChunk(const char* text) const;
    void KeepLastLine();

    CleanupScript& script_;
    ScriptLineSplitter splitter_;
    // The chunk being fed. currentLine is set once per chunk, from the last
    // line that was read in it; a line the splitter put together from two
    // chunks lies in its own buffer and is kept at once.
    const char* chunk_ = nullptr;
    std::size_t chunkSize_ = 0;
    const char* lastLine_ = nullptr;
    std::size_t lastLength_ = 0;
};

}  // namespace ovrin
