// The example script the demo runs: its scrambled copy must stay the same
// text, and it must show every command the tool knows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "script/CleanupScript.h"
#include "script/CommandTable.h"
#include "script/NoActions.h"
#include "script/ScriptCodec.h"

namespace ovrin {
namespace {

// Reads the example script and its scrambled copy from the source tree and checks them against the
// decoder and the command table. One test decodes the copy and compares it with the plain text;
// the other parses the plain text and ticks off its commands, so a keyword added to the table
// fails here until the example uses it. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& name) {
    std::ifstream in(std::string(OVRIN_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ExampleScript, ScrambledCopyDecodesToThePlainOne) {
    const std::string plain = ReadFile("OvrinCleanTool.cfg");
    const std::string scrambled = ReadFile("OvrinCleanTool.scrambled.cfg");
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(scrambled.size(), plain.size() + 1);
    // Plain text is not empty and the copy is one byte longer, so index 0 exists.
    ASSERT_FALSE(IsPrintableByte(static_cast<std::uint8_t>(scrambled[0])));
    std::string decoded(scrambled.size(), '\0');
    ScriptDecoder decoder;
    // Transform returns the decoded length; the buffer starts one byte too long for a match and is
    // cut to that.
    decoded.resize(decoder.Transform(reinterpret_cast<const std::uint8_t*>(scrambled.data()), scrambled.size(),
                                     reinterpret_cast<std::uint8_t*>(&decoded[0])));
    EXPECT_TRUE(decoded == plain) << "regenerate it with: cleanscript encode examples/OvrinCleanTool.cfg "
                                     "examples/OvrinCleanTool.scrambled.cfg";
}

TEST(ExampleScript, UsesEveryCommandWithItsArguments) {
    const std::string plain = ReadFile("OvrinCleanTool.cfg");
    NoActions actions;
    CleanupScript script(actions);
    script.ParseText(plain);

    std::set<std::string> used;
    for (const ScriptSection& section : script.sections) {
        for (const ScriptCommand& command : section.commands) {
            // The count includes the keyword itself, tokens[0].
            ASSERT_EQ(static_cast<int>(command.tokens.size()), TokensReadBy(command.tokens[0]))
                << "a command the tool would skip or read only in part: " << command.tokens[0];
            used.insert(std::string(command.tokens[0]));
        }
    }
    for (std::size_t i = 0; i < kCommandFactsCount; ++i) EXPECT_TRUE(used.count(kCommandFacts[i].keyword)) << kCommandFacts[i].keyword;
    EXPECT_FALSE(script.IsAutostart()) << "the demo waits for the user";
}

}  // namespace
}  // namespace ovrin
