// Feeds arbitrary bytes through decoding and parsing and checks that the
// model keeps its shape whatever the input.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "script/CleanupScript.h"
#include "script/NoActions.h"
#include "script/ScriptCodec.h"
#include "script/ScriptLines.h"
#include "script/ScriptTextParser.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckInvariants(const ovrin::CleanupScript& script) {
    Require(script.sections.size() == script.sectionNames.size());
    for (std::size_t i = 0; i < script.sections.size(); ++i) {
        // A section whose every command line a cut line held back is kept.
        Require(!script.sections[i].commands.empty() || !script.sections[i].heldBack.empty());
        for (const auto& command : script.sections[i].commands) Require(!command.tokens.empty());
        if (i > 0) Require(script.sectionNames[i] != script.sectionNames[i - 1]);
    }
    Require(script.autostart == 0 || script.autostart == 1);
}

bool SameModel(const ovrin::CleanupScript& a, const ovrin::CleanupScript& b) {
    if (a.sectionNames != b.sectionNames || a.autostart != b.autostart) return false;
    if (a.currentLine != b.currentLine || a.currentSectionName != b.currentSectionName) return false;
    for (std::size_t i = 0; i < a.sections.size(); ++i) {
        const auto& left = a.sections[i].commands;
        const auto& right = b.sections[i].commands;
        if (left.size() != right.size()) return false;
        for (std::size_t c = 0; c < left.size(); ++c) {
            if (left[c].tokens != right[c].tokens) return false;
        }
    }
    return true;
}

// The loader parses the text as its chunks arrive: any split must give the
// model of the whole text at once. The split points come from the input.
void CheckChunkedParse(const ovrin::CleanupScript& whole, const char* text, std::size_t size,
                       std::size_t step) {
    ovrin::NoActions actions;
    ovrin::CleanupScript script(actions);
    ovrin::ScriptTextParser parser(script);
    for (std::size_t at = 0; at < size; at += step) {
        parser.Feed(text + at, step < size - at ? step : size - at);
    }
    parser.Finish();
    Require(SameModel(whole, script));
}

// The loader's own way through a line must do what the step-by-step
// operations do: ReadLine for every line, ParseLine for each it keeps.
void CheckLineByLineParse(const ovrin::CleanupScript& whole, const char* text, std::size_t size) {
    ovrin::NoActions actions;
    ovrin::CleanupScript script(actions);
    ovrin::ScriptLineSplitter splitter;
    auto take = [&script](const ovrin::ScriptLine& line) {
        if (script.ReadLine(line)) script.ParseLine();
    };
    splitter.Feed(text, size, take);
    splitter.Finish(take);
    Require(SameModel(whole, script));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> text(size + 1);
    ovrin::ScriptDecoder decoder;
    const std::size_t produced = decoder.Transform(data, size, text.data());
    const char* decoded = reinterpret_cast<const char*>(text.data());

    ovrin::NoActions actions;
    ovrin::CleanupScript script(actions);
    script.ParseText(decoded, produced);
    CheckInvariants(script);
    CheckLineByLineParse(script, decoded, produced);
    if (size > 0) CheckChunkedParse(script, decoded, produced, 1 + data[0] % 1100);

    // Every section must run in every mode without touching anything outside the model.
    for (int i = 0; i < script.GetSectionCount(); ++i) {
        script.RunSection(i, ovrin::ProbeFiles);
        script.RunSection(i, ovrin::ProbeRegistry);
        script.RunSection(i, ovrin::Execute);
    }
    return 0;
}
