// Parses a decoded script text into a CleanupScript as the text arrives,
// in chunks of any size: the model is the same as for the whole text at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "script/CleanupScript.h"
#include "script/ScriptLines.h"

namespace ovrin {

class ScriptTextParser {
public:
    explicit ScriptTextParser(CleanupScript& script) : script_(script) {}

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

inline void ScriptTextParser::Feed(const char* data, std::size_t size) {
    chunk_ = data;
    chunkSize_ = size;
    splitter_.Feed(data, size, Take{*this});
    KeepLastLine();
}

inline void ScriptTextParser::Finish() {
    chunk_ = nullptr;
    chunkSize_ = 0;
    splitter_.Finish(Take{*this});
    KeepLastLine();
}

inline void ScriptTextParser::TakeLine(const ScriptLine& line) {
    std::size_t length = 0;
    const char* text = script_.TakeLine(line, length);
    if (text == nullptr) return;
    if (InChunk(text)) {
        lastLine_ = text;
        lastLength_ = length;
    } else {
        script_.currentLine.assign(text, length);
        lastLine_ = nullptr;
    }
    if (CleanupScript::IsSignificant(text, length)) script_.ParseLineText(text, length);
}

inline bool ScriptTextParser::InChunk(const char* text) const {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(text);
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(chunk_);
    return chunk_ != nullptr && at >= begin && at - begin <= chunkSize_;
}

inline void ScriptTextParser::KeepLastLine() {
    if (lastLine_ != nullptr) script_.currentLine.assign(lastLine_, lastLength_);
    lastLine_ = nullptr;
}

}  // namespace ovrin
