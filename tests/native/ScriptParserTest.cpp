#include <gtest/gtest.h>

#include <algorithm>

#include "script/CleanupScript.h"
#include "script/NoActions.h"
#include "script/ScriptText.h"
#include "script/ScriptTextParser.h"
#include "tests/native/ScriptFromText.h"

namespace ovrin {
namespace {

// A compact picture of the model: "name{cmd;cmd}" per section, tokens
// joined with "|", so a table row states the whole expected result.
std::string Describe(const CleanupScript& script) {
    std::string out;
    for (std::size_t i = 0; i < script.sections.size(); ++i) {
        out += script.sectionNames[i] + "{";
        for (std::size_t c = 0; c < script.sections[i].commands.size(); ++c) {
            if (c > 0) out += ";";
            const auto& tokens = script.sections[i].commands[c].tokens;
            for (std::size_t t = 0; t < tokens.size(); ++t) (out += (t ? "|" : "")) += tokens[t];
        }
        // Lines held back by a cut line: " held 3*,4", the cut line starred.
        const std::vector<HeldBackLine>& held = script.sections[i].heldBack;
        for (std::size_t h = 0; h < held.size(); ++h) {
            out += (h == 0 ? " held " : ",") + std::to_string(held[h].line) + (held[h].cut ? "*" : "");
        }
        out += "}";
    }
    return out;
}

struct ParseCase {
    const char* text;
    const char* model;
    int autostart;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, TextGivesItsSectionsCommandsAndAutostart) {
    NoActions actions;
    CleanupScript script(actions);
    test::ParseText(script, GetParam().text);
    EXPECT_EQ(Describe(script), GetParam().model) << "text: " << GetParam().text;
    EXPECT_EQ(script.IsAutostart(), GetParam().autostart);
    ASSERT_EQ(script.sections.size(), script.sectionNames.size());
}

const ParseCase kParseCases[] = {
    // Empty texts, comments and headers only.
    {"", "", 0},
    {"# comment\n\n   \n-Alpha\n--Beta\n", "", 0},
    // AUTOSTART is used up only as the whole trimmed line in upper case.
    {" \tAUTOSTART\t \n", "", 1},
    {"autostart\n", "{AUTOSTART}", 0},
    {"AUTOSTART # start at once\n", "{AUTOSTART}", 0},
    {"-P\nX 1\nAUTOSTART\nY 2\n", "P{X|1;Y|2}", 1},
    // Header names.
    {"--Alpha\nX\n", "Alpha{X}", 0},
    {"-Alpha\nX\n", "Alpha{X}", 0},
    {"-Alpha-old\nX\n", "Alpha{X}", 0},
    {"-Alpha#old\nX\n", "Alpha{X}", 0},
    {"- Alpha\nX\n", " Alpha{X}", 0},
    {"-Alpha Beta 2\nX\n", "Alpha Beta 2{X}", 0},
    {"-Alpha\tcomment\nX\n", "Alpha{X}", 0},
    // Ignored headers keep the current section.
    {"-A\nX 1\n-\nX 2\n---\nX 3\n-#x\nX 4\n-\tText\nX 5\n", "A{X|1;X|2;X|3;X|4;X|5}", 0},
    // Only the last section is compared with.
    {"-A\nX 1\n-B\n-A\nX 2\n", "A{X|1;X|2}", 0},
    {"-A\nX 1\n-B\nY\n-A\nX 2\n", "A{X|1}B{Y}A{X|2}", 0},
    {"X\n-A\nY\n", "{X}A{Y}", 0},
    // Tokens, quotes and comments.
    {"Regkillkey hkey_local_machine \"Software\\Example Key\"\n",
     "{REGKILLKEY|HKEY_LOCAL_MACHINE|SOFTWARE\\EXAMPLE KEY}", 0},
    {"X @w\\sub\n", "{X|@W\\SUB}", 0},
    {"X \"\" Y\n", "{X||Y}", 0},
    {"X \"\n", "{X|}", 0},
    {"X \"a\"b\n", "{X|A|B}", 0},
    {"X \"a\"\"b\"\n", "{X|A|B}", 0},
    {"X \"a # b\n", "{X|A # B}", 0},
    {"X a#b c\n", "{X|A}", 0},
    {"\"\" X\n", "{|X}", 0},
    {"X\va\n", "{X\vA}", 0},
    {"X\t\ta  b\r\n", "{X|A|B}", 0},
    {"#X\n  # Y\nZ\n", "{Z}", 0},
    // The text-mode rules: CR LF reads as LF, a lone CR stays, Ctrl-Z ends the text.
    {"-A\r\nX 1\r\nY\r\n", "A{X|1;Y}", 0},
    {"-A\rB\nX\n", "A\rB{X}", 0},
    {"-A\r\r\nX\n", "A{X}", 0},
    {"X 1\nY 2\x1aZ 3\n", "{X|1;Y|2}", 0},
    {"X 1\n\x1a\nZ 3\n", "{X|1}", 0},
    {"X 1\r", "{X|1}", 0},
    // Letters of the ANSI code page are upper-cased too; names keep their case.
    {"-M\xe4rz\nx \xe4\xdf\n", "M\xe4rz{X|\xc4\xdf}", 0},
};

INSTANTIATE_TEST_SUITE_P(Lines, ParseTable, ::testing::ValuesIn(kParseCases));

// Lines longer than 1,022 characters: no part of one is taken, and a cut
// header or command also holds back what follows it up to the next section.
struct LongLineCase {
    std::string text;
    std::string model;
};

class LongLineTable : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLineTable, LineOverTheLimitIsDroppedWithWhatItHoldsBack) {
    NoActions actions;
    CleanupScript script(actions);
    test::ParseText(script, GetParam().text);
    EXPECT_EQ(Describe(script), GetParam().model);
}

const std::string kPad1020(1020, 'a');

const LongLineCase kLongLineCases[] = {
    {"X " + kPad1020 + "\n", "{X|" + std::string(1020, 'A') + "}"},
    {"X " + kPad1020 + "\r\n", "{X|" + std::string(1020, 'A') + "}"},
    {"X " + kPad1020 + "\nY\n", "{X|" + std::string(1020, 'A') + ";Y}"},
    {"X " + kPad1020 + "b\n", "{ held 1*}"},
    {"X " + kPad1020 + "b", "{ held 1*}"},
    {"-P\nX 1\n#" + std::string(1021, 'c') + " FILEKILLFOLDER @A\\Pakrit\nY 2\n", "P{X|1;Y|2}"},
    {"-P\nX 1\nFILEKILLFOLDER @A\\" + std::string(1100, 'p') + "\nY 2\n---\nY 3\n-Q\nZ\n", "P{X|1 held 3*,4,6}Q{Z}"},
    {"-P\nX 1\n-" + std::string(1100, 'Q') + "\nY 2\n-R\nZ\n", "P{X|1 held 3*,4}R{Z}"},
    // A section whose every command line was held back is there all the same.
    {"-P\nX 1\n-Q\n" + std::string(1100, 'q') + "\n# note\nY 2\n-R\nZ\n", "P{X|1}Q{ held 4*,6}R{Z}"},
    {"-P\nX 1\n" + std::string(1100, ' ') + "\nY 2\n", "P{X|1;Y|2}"},
};

INSTANTIATE_TEST_SUITE_P(Lines, LongLineTable, ::testing::ValuesIn(kLongLineCases));

TEST(ScriptParser, CutLineDoesNotHideAutostart) {
    NoActions actions;
    CleanupScript script(actions);
    test::ParseText(script, "-P\n" + std::string(1100, 'x') + "\nAUTOSTART\n");
    EXPECT_EQ(script.IsAutostart(), 1) << "AUTOSTART is not a command; a cut line before it does not hide it";
}

TEST(ScriptParser, NulByteEndsTheLine) {
    NoActions actions;
    CleanupScript script(actions);
    test::ParseText(script, std::string("X a\0 b c\nY\n", 11));
    EXPECT_EQ(Describe(script), "{X|A;Y}");
}

// After loading, currentLine holds the last line read, trimmed, and the
// model is the one the whole text gives, however the text arrived: a cut
// line is not read, a last line may span chunks, and a CR LF may fall on a
// seam, also at the end of a line of exactly 1,022 characters.
TEST(ScriptParser, LastLineAndModelAreTheSameWhateverTheChunks) {
    const std::string upper1020(1020, 'A');
    const struct {
        std::string text;
        const char* last;
        std::string model;
    } cases[] = {
        {"-P\nX 1\n  # the end  \n", "# the end", "P{X|1}"},
        {"-P\nX 1\r\nY \"a b\"", "Y \"a b\"", "P{X|1;Y|A B}"},
        {"-P\nX 1\n" + std::string(1100, 'z') + "\n", "X 1", "P{X|1 held 3*}"},
        {"-P\nX 1\n\n", "", "P{X|1}"},
        {"-P\nX " + kPad1020 + "\r\nY\r\n", "Y", "P{X|" + upper1020 + ";Y}"},
        {"-P\nX " + kPad1020 + "b\r\nY\r\n-Q\r\nZ\r\n", "Z", "P{ held 2*,3}Q{Z}"},
    };
    for (const auto& c : cases) {
        for (std::size_t step = 1; step <= c.text.size(); ++step) {
            NoActions actions;
            CleanupScript script(actions);
            ScriptTextParser parser(script);
            for (std::size_t at = 0; at < c.text.size(); at += step) {
                parser.Feed(c.text.data() + at, std::min(step, c.text.size() - at));
            }
            parser.Finish();
            EXPECT_EQ(script.currentLine, c.last) << "chunks of " << step << " in " << c.text.substr(0, 20);
            EXPECT_EQ(Describe(script), c.model) << "chunks of " << step << " in " << c.text.substr(0, 20);
        }
    }
}

// Every byte a token may hold, in a quoted and in a bare token: the token
// is its bytes upper-cased as MakeUpperAnsi does it (the packer upper-cases
// through a table of its own), in code page 1252 and in the double-byte
// code page 932.
TEST(ScriptParser, EveryByteOfATokenIsUpperCasedAsMakeUpperAnsiDoes) {
    std::string quoted, bare;
    for (int c = 1; c < 256; ++c) {
        if (c == '\n' || c == 0x1A) continue;  // a line break, the end of the text
        if (c != '"') quoted += static_cast<char>(c);
        if (c != ' ' && c != '\t' && c != '#') bare += static_cast<char>(c);
    }
    const struct {
        std::string token;
        bool isQuoted;
    } rows[] = {{"a" + quoted + "z", true}, {"a" + bare + "z", false}};
    for (unsigned codePage : {1252u, 932u}) {
        const unsigned before = UseNativeCodePage(codePage);
        for (const auto& [token, isQuoted] : rows) {
            NoActions actions;
            CleanupScript script(actions);
            test::ParseText(script, "X " + (isQuoted ? "\"" + token + "\" y" : token + " y") + "\n");
            ASSERT_EQ(1u, script.sections.size());
            const TokenList& tokens = script.sections[0].commands.at(0).tokens;
            ASSERT_EQ(3u, tokens.size()) << "code page " << codePage;
            EXPECT_EQ(UpperCopy(token), std::string(tokens[1]))
                << "code page " << codePage << (isQuoted ? ", quoted" : ", bare");
            EXPECT_EQ("Y", tokens[2]);
        }
        UseNativeCodePage(before);
    }
}

TEST(ScriptParser, ParseLineTellsBlankLinesIgnoredHeadersAndHeaders) {
    NoActions actions;
    CleanupScript script(actions);
    script.currentLine = "";
    EXPECT_EQ(script.ParseLine(), 1);
    script.currentLine = "---";
    EXPECT_EQ(script.ParseLine(), 3);
    script.currentLine = "-Name";
    EXPECT_EQ(script.ParseLine(), 0);
    EXPECT_EQ(script.currentSectionName, "Name");
    EXPECT_EQ(script.GetSectionCount(), 0) << "a header alone opens no section";
}

TEST(ScriptModel, SectionNamesAndLabelsAreEmptyOutOfRange) {
    NoActions actions;
    CleanupScript script(actions);
    EXPECT_EQ(script.GetSectionName(0), "");
    EXPECT_EQ(script.GetSectionLabel(0), "");
    test::ParseText(script, "-A\nX\n-B\nY\n");
    script.sections[0].versionText = "1.2.3.4";
    EXPECT_EQ(script.GetSectionCount(), 2);
    EXPECT_EQ(script.GetSectionName(1), "B");
    EXPECT_EQ(script.GetSectionName(2), "");
    EXPECT_EQ(script.GetSectionName(static_cast<unsigned>(-1)), "");
    EXPECT_EQ(script.GetSectionLabel(0), "[1.2.3.4]");
    EXPECT_EQ(script.GetSectionLabel(1), "");
    EXPECT_EQ(script.GetSectionLabel(5), "");
}

TEST(ScriptModel, EmptyInstallFolderKeepsTheOldOne) {
    NoActions actions;
    CleanupScript script(actions);
    script.SetInstallFolder("C:\\Programs\\Example");
    script.SetInstallFolder("");
    EXPECT_EQ(script.installFolder, "C:\\Programs\\Example");
}

}  // namespace
}  // namespace ovrin
