// The room a script keeps its commands' token texts in, and the lists that
// refer into it: texts stay as packed while the arena grows, and copies and
// moves of a script keep their tokens readable after the source is gone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "script/CleanupScript.h"
#include "script/NoActions.h"
#include "script/TokenArena.h"
#include "tests/native/ScriptFromText.h"

#if defined(__SANITIZE_ADDRESS__)
#define ARENA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_TEST_ASAN 1
#endif
#endif

namespace ovrin {
namespace {

// Texts of `size` bytes each, kept in turn: every one must read back as it
// was written after all the others were kept, across every block the
// arena added (a room of the largest size a line asks, and rooms larger
// than any block, too).
TEST(TokenArena, KeptTextsStayAsWrittenWhileBlocksAreAdded) {
    const std::size_t sizes[] = {1, 40, 1535, 200 * 1024};
    for (std::size_t size : sizes) {
        TokenArena arena;
        std::vector<std::pair<const char*, std::string>> kept;
        for (int i = 0; i < 300; ++i) {
            const std::string text = std::to_string(i) + std::string(size, static_cast<char>('a' + i % 26));
            char* room = arena.Room(text.size() + 8);
            std::memcpy(room, text.data(), text.size());
            arena.Keep(text.size());
            kept.emplace_back(room, text);
        }
        for (std::size_t i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(std::string(kept[i].first, kept[i].second.size()), kept[i].second)
                << "text " << i << " of rooms of " << size;
        }
    }
}

// The room after a command's text is not the text: under AddressSanitizer
// a read past what was kept is reported, as past a block of its own.
TEST(TokenArena, ReadPastAKeptTextIsReported) {
#ifdef ARENA_TEST_ASAN
    TokenArena arena;
    char* room = arena.Room(64);
    std::memcpy(room, "AB", 3);
    arena.Keep(3);
    volatile const char* past = room + 3;
    EXPECT_DEATH((void)*past, "use-after-poison");
#else
    GTEST_SKIP() << "only AddressSanitizer tells a read into the room";
#endif
}

// Commands enough for several of the arena's blocks, whose tokens the
// parser packs into it: line by line through AddToken every token is a
// list's own, so both ways must give the same model.
std::string ManyCommands() {
    std::string text;
    for (int s = 0; s < 40; ++s) {
        text += "-Product " + std::to_string(s) + "\n";
        for (int c = 0; c < 100; ++c) {
            text += "FILEKILLFILE \"@w\\System\" \"p" + std::to_string(s) + "_" + std::to_string(c) + ".dll\"\n";
        }
    }
    return text;
}

std::vector<std::vector<std::string>> Commands(const CleanupScript& script) {
    std::vector<std::vector<std::string>> all;
    for (const ScriptSection& section : script.sections) {
        for (const ScriptCommand& command : section.commands) all.push_back(command.tokens.ToStrings());
    }
    return all;
}

TEST(TokenArena, ParsedCommandsAreTheTokensTakenOneByOne) {
    NoActions actions;
    CleanupScript parsed(actions);
    test::ParseText(parsed, ManyCommands());
    CleanupScript taken(actions);
    for (int s = 0; s < 40; ++s) {
        taken.currentLine = "-Product " + std::to_string(s);
        taken.ParseLine();
        for (int c = 0; c < 100; ++c) {
            taken.AddToken("FILEKILLFILE", 0);
            taken.AddToken("@w\\System", 1);
            taken.AddToken("p" + std::to_string(s) + "_" + std::to_string(c) + ".dll", 2);
        }
    }
    ASSERT_EQ(parsed.sectionNames, taken.sectionNames);
    const auto commands = Commands(parsed);
    ASSERT_EQ(commands.size(), 4000u);
    EXPECT_EQ(commands, Commands(taken));
    EXPECT_EQ(commands[3999], (std::vector<std::string>{"FILEKILLFILE", "@W\\SYSTEM", "P39_99.DLL"}));
}

// The program returns its loaded script by value and `plan` runs a copy of
// one: either must read its tokens after the script it came from is gone.
TEST(TokenArena, CopiedAndMovedScriptsKeepTheirTokensAfterTheSourceIsGone) {
    NoActions actions;
    auto copied = std::make_unique<CleanupScript>(actions);
    auto moved = std::make_unique<CleanupScript>(actions);
    test::ParseText(*copied, ManyCommands());
    test::ParseText(*moved, ManyCommands());
    const auto expected = Commands(*copied);
    CleanupScript copy(*copied);
    CleanupScript taker(std::move(*moved));
    copied.reset();
    moved.reset();
    EXPECT_EQ(Commands(copy), expected);
    EXPECT_EQ(Commands(taker), expected);
    // A copy parses on into an arena of its own.
    test::ParseText(copy, "-Later\nX y\n");
    EXPECT_EQ(Commands(copy).back(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(Commands(taker), expected);
}

}  // namespace
}  // namespace ovrin
