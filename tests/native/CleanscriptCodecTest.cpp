// encode and decode: both directions of the file format, in memory, through
// files, and through the built program with its exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <fstream>
#include <sstream>

#include "script/ScrambleKey.h"
#include "script/ScriptCodec.h"
#include "tests/native/CleanscriptTempFolder.h"
#include "tools/cleanscript/Commands.h"
#include "tools/cleanscript/FileBytes.h"
#include "tools/cleanscript/ScriptBytes.h"

namespace ovrin::cleanscript {
namespace {

using test::CleanscriptTempFolder;

// Takes scripts through encoding and decoding and requires the same bytes back, at three levels:
// byte strings in memory, the command functions working on files, and the built program started
// through a shell. The first byte decides how a file is read: a printable one marks plain text
// that decoding copies, any other is a header that encoding puts in front and decoding takes off.
// The tests that need files create them in a temporary folder of their own, and those of the
// program judge exit code, standard output and standard error together.
std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>(i & 0xFF));
    return bytes;
}

// The texts are edge cases for the header rule: the empty one encodes to a lone header byte, and
// the one starting with a tab would pass for scrambled if it were stored plain. AllBytes brings in
// NUL bytes and has each byte value at two positions, 256 apart.
const std::string kTexts[] = {
    "",
    "-Tavik\nFILEKILLFOLDER @A\\Tavik\n",
    "-Tavik\r\nREGKILLKEY HKEY_CURRENT_USER \"Software\\Tavik\"\r\n\x1A",
    "\tstarts with a tab",
    AllBytes(),
};

TEST(CleanscriptCodec, EveryTextAndSeedRoundTrips) {
    for (const std::string& text : kTexts) {
        for (int seed = 0; seed < 256; ++seed) {
            // A printable header would make the result look like a plain file, and the
            // StartsScrambled check below would fail. With 0x20 to 0x7E printable this leaves out
            // 95 of the 256 seeds.
            if (IsPrintableByte(static_cast<std::uint8_t>(seed ^ kHeaderMask))) continue;  // never drawn
            const std::string encoded = EncodeScriptBytes(text, static_cast<std::uint8_t>(seed));
            ASSERT_EQ(encoded.size(), text.size() + 1);
            ASSERT_TRUE(StartsScrambled(encoded)) << "seed " << seed;
            ASSERT_EQ(DecodeScriptBytes(encoded), text) << "seed " << seed;
        }
    }
}

TEST(CleanscriptCodec, DecodingAPlainFileCopiesIt) {
    // Only the first byte counts, so the Ctrl-Z and the 0xFF further on in the last text must come
    // through unchanged.
    for (const std::string text : {"-", "#comment\n", "-Tavik\nX\n\x1A tail\xFF"}) {
        EXPECT_EQ(DecodeScriptBytes(text), text);
    }
}

// cleanscript tells the two forms apart at the same edges as the tool:
// 0x1F and 0x7F begin scrambled files, 0x20 and 0x7E plain ones.
TEST(CleanscriptCodec, PrintableHeaderBoundaries) {
    const struct {
        char header;
        bool scrambled;
    } cases[] = {{'\x1F', true}, {'\x20', false}, {'\x7E', false}, {'\x7F', true}};
    for (const auto& c : cases) {
        const std::string file = std::string(1, c.header) + "-P\n";
        EXPECT_EQ(StartsScrambled(file), c.scrambled) << int(c.header);
        // The file has 4 bytes. Read as scrambled it loses its header and leaves 3, read as plain
        // it keeps all 4. Length alone tells the two apart, so the decoded bytes need no
        // comparison.
        EXPECT_EQ(DecodeScriptBytes(file).size(), c.scrambled ? 3u : 4u) << int(c.header);
    }
}

TEST(CleanscriptCodec, FilesRoundTripThroughTheCommands) {
    CleanscriptTempFolder folder;
    const std::string plain = folder.File("plain.cfg");
    const std::string scrambled = folder.File("scrambled.cfg");
    const std::string back = folder.File("back.cfg");
    const std::string copy = folder.File("copy.cfg");
    std::string error;
    // Starts at byte 0x41, the letter A, so that the file counts as plain. From 0x00 on it would
    // be taken for scrambled: encoding would warn, and decoding it into the copy would not leave
    // it as it is.
    ASSERT_TRUE(WriteFileBytes(plain, AllBytes().substr(0x41) + "\r\n", error)) << error;
    std::ostringstream err;
    EXPECT_EQ(RunEncode(plain, scrambled, err), 0);
    EXPECT_EQ(RunDecode(scrambled, back, err), 0);
    EXPECT_EQ(RunDecode(plain, copy, err), 0);
    // One stream serves all three commands, so a message from any of them shows up here.
    EXPECT_EQ(err.str(), "");
    std::string original, encoded, decoded, copied;
    ASSERT_TRUE(ReadFileBytes(plain, original, error));
    ASSERT_TRUE(ReadFileBytes(scrambled, encoded, error));
    ASSERT_TRUE(ReadFileBytes(back, decoded, error));
    ASSERT_TRUE(ReadFileBytes(copy, copied, error));
    // Size and header are all that is checked of the encoded file, since no seed is passed to
    // RunEncode that would fix its bytes.
    EXPECT_EQ(encoded.size(), original.size() + 1);
    EXPECT_TRUE(StartsScrambled(encoded));
    EXPECT_EQ(decoded, original);
    EXPECT_EQ(copied, original);
}

TEST(CleanscriptCodec, EncodingAScrambledFileWarnsAndStillRoundTrips) {
    CleanscriptTempFolder folder;
    const std::string in = folder.File("in.cfg");
    const std::string out = folder.File("out.cfg");
    const std::string back = folder.File("back.cfg");
    std::string error;
    // The escape ends before the g, which is no hexadecimal digit, so the file starts with the
    // single byte 0x90 and counts as scrambled.
    ASSERT_TRUE(WriteFileBytes(in, "\x90garbled", error));
    std::ostringstream err;
    EXPECT_EQ(RunEncode(in, out, err), 0);
    EXPECT_NE(err.str().find("cleanscript: warning:"), std::string::npos) << err.str();
    EXPECT_EQ(RunDecode(out, back, err), 0);
    std::string decoded;
    ASSERT_TRUE(ReadFileBytes(back, decoded, error));
    // One decoding undoes one encoding, so what comes back is the input as it was, still beginning
    // with 0x90.
    EXPECT_EQ(decoded, "\x90garbled");
}

// One word for the shell, whatever it holds: a checkout's path may hold a blank.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Runs the built program; returns its exit code and fills its two outputs.
int RunProgram(const std::string& arguments, CleanscriptTempFolder& folder, std::string& out,
               std::string& err) {
    const std::string outFile = folder.File("stdout.txt");
    const std::string errFile = folder.File("stderr.txt");
    const std::string command = ShellWord(CLEANSCRIPT_BINARY) + " " + arguments + " >" + ShellWord(outFile) +
                                " 2>" + ShellWord(errFile);
    const int status = std::system(command.c_str());
    std::string error;
    ReadFileBytes(outFile, out, error);
    ReadFileBytes(errFile, err, error);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An empty stdoutPart is found in any output, so such a row says nothing about standard output.
struct ProgramCase {
    const char* arguments;
    int exitCode;
    const char* stderrStart;  // "" when nothing may be written there
    const char* stdoutPart;
};

TEST(CleanscriptProgram, ArgumentErrorsAndHelp) {
    CleanscriptTempFolder folder;
    const std::string good = folder.File("good.cfg");
    const std::string bad = folder.File("bad.cfg");
    std::string error;
    ASSERT_TRUE(WriteFileBytes(good, "# section 0\nFILEKILLFOLDERE @A\\Empty\n-Tavik\nFILEKILLFOLDER @A\\Tavik\n", error));
    // REGKILLKEY has 1 of its 2 arguments, an error in the script and not in the call: check then
    // ends with 1, while wrong usage or a file that cannot be opened ends with 2.
    ASSERT_TRUE(WriteFileBytes(bad, "-Tavik\nREGKILLKEY HKEY_CURRENT_USER\n", error));
    const std::string missing = folder.File("missing.cfg");
    const std::string outFile = folder.File("out.cfg");
    const ProgramCase cases[] = {
        {"--help", 0, "", "Usage: cleanscript"},
        {"", 2, "cleanscript: no command given", ""},
        {"frobnicate x", 2, "cleanscript: unknown command 'frobnicate'", ""},
        {"encode onlyone", 2, "cleanscript: encode needs two files", ""},
        {"decode a b c", 2, "cleanscript: decode needs two files", ""},
        {"check", 2, "cleanscript: check needs one file", ""},
        {"plan", 2, "cleanscript: plan needs a script file", ""},
        {"plan x --install-folder", 2, "cleanscript: --install-folder needs a folder", ""},
        {"plan x", 2, "cleanscript: plan looks at a Windows machine", ""},
        {"check GOOD", 0, "", "GOOD: 2 sections (1 product, 0 shared)"},
        {"check BAD", 1, "", "BAD:2: error: REGKILLKEY reads 2 arguments"},
        {"check MISSING", 2, "cleanscript: cannot open 'MISSING': ", ""},
        {"decode MISSING OUT", 2, "cleanscript: cannot open 'MISSING': ", ""},
        {"encode GOOD /nonexistent-folder/x.cfg", 2, "cleanscript: cannot create '/nonexistent-folder/x.cfg'", ""},
    };
    // GOOD, BAD, MISSING and OUT stand for the files made above.
    auto fill = [&](std::string text) {
        // The first element spells out its type so that the others can be bare lists.
        for (auto [name, path] : {std::pair{"GOOD", good}, {"BAD", bad}, {"MISSING", missing}, {"OUT", outFile}}) {
            // Each search starts again at the front, so a path must not contain the capital name
            // it replaces, or the loop would not end.
            for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, std::strlen(name), path);
        }
        return text;
    };
    for (const ProgramCase& c : cases) {
        std::string out, err;
        EXPECT_EQ(RunProgram(fill(c.arguments), folder, out, err), c.exitCode) << c.arguments;
        // Expected texts go through fill too, because the messages quote the real paths.
        EXPECT_EQ(err.rfind(fill(c.stderrStart), 0), 0u) << c.arguments << ": " << err;
        // Needed on its own, as an empty start is a prefix of whatever was written.
        if (*c.stderrStart == '\0') EXPECT_EQ(err, "") << c.arguments;
        EXPECT_NE(out.find(fill(c.stdoutPart)), std::string::npos) << c.arguments << ": " << out;
    }
}

}  // namespace
}  // namespace ovrin::cleanscript
