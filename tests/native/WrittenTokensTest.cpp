// The log echoes a command as the script writes it: the parser keeps each
// command's line beside its upper-cased tokens, the echo splits that line
// as the parser splits, and replaces the placeholders where the
// interpreter replaced them. What runs stays the upper-cased tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/CleanupScript.h"
#include "tests/native/RecordingActions.h"
#include "tests/native/ScriptFromText.h"

namespace ovrin {
namespace {

using Tokens = std::vector<std::string>;

struct WrittenCase {
    const char* line;
    Tokens stored;
    Tokens written;
};

const WrittenCase kWrittenCases[] = {
    {"RegKillKey HKEY_Local_Machine \"Software\\Ovrin\\Tavik\"",
     {"REGKILLKEY", "HKEY_LOCAL_MACHINE", "SOFTWARE\\OVRIN\\TAVIK"},
     {"RegKillKey", "HKEY_Local_Machine", "Software\\Ovrin\\Tavik"}},
    {"filekillfile\t@a\\Tavik   readme.txt # a comment",
     {"FILEKILLFILE", "@A\\TAVIK", "README.TXT"},
     {"filekillfile", "@a\\Tavik", "readme.txt"}},
    {"REGKILLMULTI HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\\Shared\" InstalledProducts \"Tavik Toolkit\"",
     {"REGKILLMULTI", "HKEY_LOCAL_MACHINE", "SOFTWARE\\OVRIN\\SHARED", "INSTALLEDPRODUCTS", "TAVIK TOOLKIT"},
     {"REGKILLMULTI", "HKEY_LOCAL_MACHINE", "SOFTWARE\\Ovrin\\Shared", "InstalledProducts", "Tavik Toolkit"}},
    {"SC \"\" sc_Shared", {"SC", "", "SC_SHARED"}, {"SC", "", "sc_Shared"}},
    {"Getversion \"@A\\Tavik\\Tavik.exe", {"GETVERSION", "@A\\TAVIK\\TAVIK.EXE"}, {"Getversion", "@A\\Tavik\\Tavik.exe"}},
};

TEST(WrittenTokens, AreTheStoredTokensInTheScriptsOwnCase) {
    test::RecordingActions actions;
    for (const WrittenCase& row : kWrittenCases) {
        SCOPED_TRACE(row.line);
        CleanupScript script(actions);
        test::ParseText(script, std::string("-Tavik\n") + row.line + "\n");
        ASSERT_EQ(1, script.GetSectionCount());
        ASSERT_EQ(1u, script.sections[0].commands.size());
        const TokenList& tokens = script.sections[0].commands[0].tokens;
        EXPECT_EQ(row.stored, tokens.ToStrings());
        EXPECT_EQ(row.written, WrittenTokens(tokens));
        // A copy of the script (the loader hands one over) keeps the line.
        const CleanupScript copy = script;
        EXPECT_EQ(row.written, WrittenTokens(copy.sections[0].commands[0].tokens));
    }
}

// A list not parsed from a line, or changed since, has no line of its own
// to tell: its echo is the tokens it holds.
TEST(WrittenTokens, AListWithoutItsLineGivesItsTokens) {
    test::RecordingActions actions;
    CleanupScript script(actions);
    test::ParseText(script, "-Tavik\nRegKillKey HKEY_CURRENT_USER Software\\Tavik\n");
    TokenList grown = script.sections[0].commands[0].tokens;
    grown.push_back("MORE");
    EXPECT_TRUE(grown.Line().empty());
    EXPECT_EQ((Tokens{"REGKILLKEY", "HKEY_CURRENT_USER", "SOFTWARE\\TAVIK", "MORE"}), WrittenTokens(grown));
    const TokenList made{"FILEKILLFOLDER", "@A\\X"};
    EXPECT_EQ((Tokens{"FILEKILLFOLDER", "@A\\X"}), WrittenTokens(made));
}

struct EchoCase {
    const char* install;
    const char* stored;
    const char* written;
    const char* echoed;
};

// The interpreter's own placeholder table, each token written in mixed
// case, and cases whose written form differs from the stored one.
const EchoCase kEchoCases[] = {
    {"C:\\Prog Files", "@A\\TAVIK", "@a\\Tavik", "C:\\Prog Files\\Tavik"},
    {"", "@A\\X", "@a\\x", "NO-A-\\\\\\x"},
    {"C:\\PROG", "@W@C@A", "@w@c@a", "C:\\WINDOWSC:\\STARTC:\\PROG"},
    {"C:\\PROG", "@@", "@@", "@"},
    {"C:\\PROG", "@@W", "@@w", "@w"},
    {"C:\\PROG", "@@@W", "@@@w", "@C:\\WINDOWS"},
    {"C:\\PROG", "AB@", "ab@", "ab@"},
    {"C:\\PROG", "@", "@", "@"},
    {"C:\\PROG", "", "", ""},
    {"C:\\PROG", "@X@A", "@x@a", "@xC:\\PROG"},
    {"D:\\@A", "@A\\@A", "@a\\@a", "D:\\@A\\D:\\@A"},
    {"C:\\PROG", "SOFTWARE\\OVRIN", "Software\\Ovrin", "Software\\Ovrin"},
    {"C:\\PROG", "@A\\X", "@a\\xy", "C:\\PROG\\X"},  // of another length: the stored token, expanded
};

TEST(WrittenTokens, PlaceholdersAreReplacedWhereTheInterpreterReplacesThem) {
    test::RecordingActions actions;
    for (const EchoCase& row : kEchoCases) {
        SCOPED_TRACE(std::string(row.written) + " install " + row.install);
        CleanupScript script(actions);
        script.windowsFolder = "C:\\WINDOWS";
        script.programsFolder = "C:\\START";
        script.installFolder = row.install;
        EXPECT_EQ(row.echoed, script.ExpandAsWritten(row.stored, row.written));
        // Written as stored, the echo is exactly what the interpreter ran.
        std::string expanded = row.stored;
        script.ExpandPlaceholders(expanded);
        EXPECT_EQ(expanded, script.ExpandAsWritten(row.stored, row.stored));
    }
}

}  // namespace
}  // namespace ovrin
