// Feeds arbitrary bytes through decoding and parsing and checks that the
// model keeps its shape whatever the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "script/CleanupScript.h"
#include "script/NoActions.h"
#include "script/ScriptCodec.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckInvariants(const ovrin::CleanupScript& script) {
    Require(script.sections.size() == script.sectionNames.size());
    for (std::size_t i = 0; i < script.sections.size(); ++i) {
        Require(!script.sections[i].commands.empty());
        for (const auto& command : script.sections[i].commands) Require(!command.tokens.empty());
        if (i > 0) Require(script.sectionNames[i] != script.sectionNames[i - 1]);
    }
    Require(script.autostart == 0 || script.autostart == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> text(size + 1);
    ovrin::ScriptDecoder decoder;
    std::size_t produced = decoder.Transform(data, size, text.data());
    if (produced == 0) return 0;  // fmemopen refuses empty buffers; an empty text parses to nothing

    ovrin::NoActions actions;
    ovrin::CleanupScript script(actions);
    std::FILE* stream = fmemopen(text.data(), produced, "r");
    if (stream == nullptr) return 0;
    script.ParseStream(stream);
    std::fclose(stream);
    CheckInvariants(script);

    // Every section must run in every mode without touching anything outside the model.
    for (int i = 0; i < script.GetSectionCount(); ++i) {
        script.RunSection(i, ovrin::ProbeFiles);
        script.RunSection(i, ovrin::ProbeRegistry);
        script.RunSection(i, ovrin::Execute);
    }
    return 0;
}
