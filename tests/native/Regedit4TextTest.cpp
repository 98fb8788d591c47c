// The undo file's text: each value type as regedit reads it back, names
// and texts escaped, long data folded at regedit's width, and every value
// read back by a REGEDIT4 reader byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/Regedit4Text.h"
#include "tests/native/Regedit4Reader.h"

namespace ovrin {
namespace {

using regedit4::Value;

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }
std::vector<std::uint8_t> Text(const std::string& text) { return Bytes(std::string(text) + '\0'); }

struct LineCase {
    const char* what;
    Value value;
    const char* lines;
};

const LineCase kLineCases[] = {
    {"a text", {"InstallDir", regedit4::kText, Text("C:\\Programme\\Ovrin")}, "\"InstallDir\"=\"C:\\\\Programme\\\\Ovrin\"\r\n"},
    {"quotes in name and text", {"say \"hi\"", regedit4::kText, Text("a\"b")}, "\"say \\\"hi\\\"\"=\"a\\\"b\"\r\n"},
    {"the default value", {"", regedit4::kText, Text("Tavik")}, "@=\"Tavik\"\r\n"},
    {"an empty text", {"E", regedit4::kText, Text("")}, "\"E\"=\"\"\r\n"},
    {"a text without its zero byte", {"N", regedit4::kText, Bytes("ab")}, "\"N\"=hex(1):61,62\r\n"},
    {"a text with a zero inside", {"Z", regedit4::kText, Bytes(std::string("a\0b\0", 4))}, "\"Z\"=hex(1):61,00,62,00\r\n"},
    {"a text with a line end", {"L", regedit4::kText, Text("a\r\nb")}, "\"L\"=hex(1):61,0d,0a,62,00\r\n"},
    {"a text of no bytes", {"Nothing", regedit4::kText, {}}, "\"Nothing\"=hex(1):\r\n"},
    {"a number", {"Count", regedit4::kNumber, {0x78, 0x56, 0x34, 0x12}}, "\"Count\"=dword:12345678\r\n"},
    {"a number of the top bit", {"Top", regedit4::kNumber, {0xff, 0xff, 0xff, 0xff}}, "\"Top\"=dword:ffffffff\r\n"},
    {"a number of three bytes", {"Short", regedit4::kNumber, {1, 2, 3}}, "\"Short\"=hex(4):01,02,03\r\n"},
    {"binary", {"Key", regedit4::kBinary, {0x00, 0xab, 0x10}}, "\"Key\"=hex:00,ab,10\r\n"},
    {"empty binary", {"Empty", regedit4::kBinary, {}}, "\"Empty\"=hex:\r\n"},
    {"none", {"Marker", regedit4::kNone, {0x01}}, "\"Marker\"=hex(0):01\r\n"},
    {"an expandable text", {"Path", regedit4::kExpandText, Text("%W%")}, "\"Path\"=hex(2):25,57,25,00\r\n"},
    {"a list", {"List", regedit4::kList, Bytes(std::string("a\0b\0\0", 5))}, "\"List\"=hex(7):61,00,62,00,00\r\n"},
    {"big-endian number", {"Big", 5, {0, 0, 0, 1}}, "\"Big\"=hex(5):00,00,00,01\r\n"},
    {"a type above 9", {"Resources", 10, {0x7f}}, "\"Resources\"=hex(a):7f\r\n"},
    {"a backslash at the end", {"Dir", regedit4::kText, Text("C:\\")}, "\"Dir\"=\"C:\\\\\"\r\n"},
};

TEST(Regedit4Text, EachTypeHasItsForm) {
    for (const LineCase& c : kLineCases) {
        EXPECT_EQ(c.lines, regedit4::ValueLines(c.value)) << c.what;
    }
}

// Every case, read back as regedit reads it, gives the same value.
TEST(Regedit4Text, EveryFormReadsBackByteForByte) {
    for (const LineCase& c : kLineCases) {
        const test::Regedit4File file =
            test::ReadRegedit4(regedit4::FileHead() + regedit4::KeyBlock("HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin", {c.value}));
        ASSERT_TRUE(file.ok) << c.what << ": " << file.error;
        ASSERT_EQ(1u, file.values.size()) << c.what;
        EXPECT_EQ("HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin", file.values[0].key) << c.what;
        EXPECT_EQ(c.value.name, file.values[0].value.name) << c.what;
        EXPECT_EQ(c.value.type, file.values[0].value.type) << c.what;
        EXPECT_EQ(c.value.data, file.values[0].value.data) << c.what;
    }
}

struct FoldCase {
    const char* name;
    std::size_t size;
    std::size_t firstLineBytes;  // bytes on the first line
};

// regedit's width: a line is folded once it reaches 77 characters, so
// that with its "\" it holds no more than 80; continuation lines hold 25.
const FoldCase kFoldCases[] = {
    {"Data", 20, 20},   // "Data"=hex: is 11 characters: 20 bytes fit
    {"Data", 22, 22},   // 22 bytes on a line of 76 without the comma of the last
    {"Data", 23, 22},   // the 23rd goes to the next line
    {"Data", 200, 22},
    {"A", 100, 23},
    {"", 100, 24},      // @=hex: is 6 characters
    {"A rather long name for a value that leaves little room", 40, 6},
    {"A name so long that it alone fills more than a line of eighty characters, and a bit", 10, 1},
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(Regedit4Text, LongDataIsFoldedAtRegeditsWidth) {
    for (const FoldCase& c : kFoldCases) {
        Value value{c.name, regedit4::kBinary, {}};
        for (std::size_t i = 0; i < c.size; ++i) value.data.push_back(static_cast<std::uint8_t>(i));
        const std::vector<std::string> lines = Lines(regedit4::ValueLines(value));
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.size));
        ASSERT_FALSE(lines.empty());
        const std::size_t head = lines[0].find(':') + 1;
        const std::size_t onFirst = (lines[0].size() - head + (lines.size() > 1 ? 0 : 1)) / 3;
        EXPECT_EQ(c.firstLineBytes, onFirst) << lines[0];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool last = i + 1 == lines.size();
            EXPECT_EQ(!last, !lines[i].empty() && lines[i].back() == '\\') << lines[i];
            if (i > 0) {
                EXPECT_EQ(0u, lines[i].find("  ")) << lines[i];
                EXPECT_NE(' ', lines[i][2]) << lines[i];
                EXPECT_LE(lines[i].size(), 80u) << lines[i];
                if (!last) EXPECT_EQ(2u + 25 * 3 + 1, lines[i].size()) << lines[i];
            } else if (head + 3 <= 80) {
                EXPECT_LE(lines[i].size(), 80u) << lines[i];
            }
        }
    }
}

TEST(Regedit4Text, QuotedEscapesBackslashAndQuoteOnly) {
    const struct {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"", "\"\""}, {"plain", "\"plain\""}, {"a\\b", "\"a\\\\b\""}, {"\"", "\"\\\"\""},
        {"\\\\server\\share", "\"\\\\\\\\server\\\\share\""}, {"tab\there", "\"tab\there\""},
        {"\xe4\xf6\xfc", "\"\xe4\xf6\xfc\""},  // code page letters stay as they are
    };
    for (const auto& c : cases) EXPECT_EQ(c.quoted, regedit4::Quoted(c.text)) << c.text;
}

// The file's form: the head once, then blocks each led by a blank line;
// a file cut after any whole block reads as the blocks before the cut.
TEST(Regedit4Text, BlocksAfterTheHeadReadAsOneFile) {
    EXPECT_EQ("REGEDIT4\r\n", regedit4::FileHead());
    EXPECT_EQ("\r\n[HKEY_CURRENT_USER\\Software\\Ovrin]\r\n", regedit4::KeyBlock("HKEY_CURRENT_USER\\Software\\Ovrin", {}));
    const std::vector<std::string> blocks = {
        regedit4::KeyBlock("HKEY_LOCAL_MACHINE\\SOFTWARE\\A", {{"x", regedit4::kNumber, {1, 0, 0, 0}}}),
        regedit4::KeyBlock("HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B", {}),
        regedit4::KeyBlock("HKEY_USERS\\S-1-5-21-1\\Software\\A", {{"", regedit4::kText, Text("v")},
                                                                   {"y", regedit4::kBinary, {1, 2}}}),
    };
    std::string file = regedit4::FileHead();
    const std::size_t keys[] = {1, 2, 3};
    const std::size_t values[] = {1, 1, 3};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        file += blocks[i];
        const test::Regedit4File read = test::ReadRegedit4(file);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(keys[i], read.keys.size());
        EXPECT_EQ(values[i], read.values.size());
    }
    EXPECT_EQ("HKEY_USERS\\S-1-5-21-1\\Software\\A", test::ReadRegedit4(file).keys[2]);
}

TEST(Regedit4Text, KeyNamesWithALineEndDoNotFit) {
    const struct {
        const char* name;
        bool fits;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin", true}, {"HKEY_CLASSES_ROOT\\[odd]\\name", true},
        {"a \"quoted\" key", true}, {"", false}, {"line\nend", false}, {"line\rend", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fits, regedit4::KeyNameFits(c.name)) << c.name;
}

}  // namespace
}  // namespace ovrin
