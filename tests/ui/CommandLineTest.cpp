// The command line as the program reads it: split as the C runtime splits
// a program's arguments, then read as switches. In-process: no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/Platform.h"
#include "app/CommandLine.h"
#include "tests/ui/WideFiles.h"
#include "tests/wine/WineTestSupport.h"

namespace {

using ovrin::CommandLine;

// The expected arguments start with the program name, as the split returns it.
struct SplitCase {
    const char* line;
    std::vector<std::string> arguments;
};

// Backslashes are ordinary characters unless a quote follows them. Before a quote each pair gives
// one backslash, and an odd one left over makes the quote literal: \\" ends the quoted part after
// one backslash, while a\"b gives a"b. Two quotes inside a quoted part give one quote, and an
// empty pair still counts as an argument.
const SplitCase kSplitCases[] = {
    {"tool.exe", {"tool.exe"}},
    {"\"C:\\Program Files\\tool.exe\" /quiet", {"C:\\Program Files\\tool.exe", "/quiet"}},
    {"tool.exe   /log\t\"C:\\My Logs\\run.log\"  ", {"tool.exe", "/log", "C:\\My Logs\\run.log"}},
    {"tool.exe a\"b c\"d", {"tool.exe", "ab cd"}},
    {"tool.exe \"\"", {"tool.exe", ""}},
    {"tool.exe C:\\dir\\ x", {"tool.exe", "C:\\dir\\", "x"}},
    {"tool.exe \"C:\\dir\\\\\" x", {"tool.exe", "C:\\dir\\", "x"}},
    {"tool.exe a\\\"b", {"tool.exe", "a\"b"}},
    {"tool.exe \"a\"\"b\"", {"tool.exe", "a\"b"}},
    {"C:\\dir\\tool.exe\\ /S", {"C:\\dir\\tool.exe\\", "/S"}},
};

TEST(CommandLineSplit, FollowsTheRuntimesRules) {
    for (const SplitCase& row : kSplitCases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(row.arguments, ovrin::SplitCommandLine(row.line));
    }
}

std::vector<std::wstring> Widened(const std::vector<std::string>& texts) {
    std::vector<std::wstring> wide;
    for (const std::string& text : texts) wide.push_back(uitest::Widened(text));
    return wide;
}

// The wide line follows the same rule: each row above, widened, and rows
// with letters the code page cannot spell.
struct WideSplitCase {
    const wchar_t* line;
    std::vector<std::wstring> arguments;
};

const WideSplitCase kWideSplitCases[] = {
    {L"\"C:\\\x65E5\x672C\\tool.exe\" /log \"C:\\\x041F \x0440\\a.log\"",
     {L"C:\\\x65E5\x672C\\tool.exe", L"/log", L"C:\\\x041F \x0440\\a.log"}},
    {L"tool.exe \x041F\\\"\x0440\" \"\x0416\"\"x\"", {L"tool.exe", L"\x041F\"\x0440 \x0416x"}},
    {L"tool.exe \xD83D\xDE00\t\"\xD83D\xDE00 a\\\\\"", {L"tool.exe", L"\xD83D\xDE00", L"\xD83D\xDE00 a\\"}},
};

TEST(CommandLineSplit, TheWideLineFollowsTheSameRules) {
    for (const SplitCase& row : kSplitCases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Widened(row.arguments), ovrin::SplitCommandLine(uitest::Widened(row.line)));
    }
    for (const WideSplitCase& row : kWideSplitCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.line)));
        EXPECT_EQ(row.arguments, ovrin::SplitCommandLine(std::wstring(row.line)));
    }
}

// What parsing must give for one set of arguments; the other fields are checked for refused lines
// too, not only for valid ones.
struct ParseCase {
    std::vector<std::string> arguments;  // after the program name
    bool valid;
    bool quiet;
    bool help;
    const char* logFile;
    const char* installFolder;
};

// Switches start with a slash or a dash and ignore case. A fault does not stop the reading:
// "/bogus" before "/quiet" still sets quiet, and a second "/log" is refused yet leaves its own
// file name, b.log. A switch is not taken as the argument of "/log", so "/quiet" after it still
// counts.
const ParseCase kParseCases[] = {
    {{}, true, false, false, "", ""},
    {{"/quiet"}, true, true, false, "", ""},
    {{"-QUIET"}, true, true, false, "", ""},
    {{"/s"}, true, true, false, "", ""},
    {{"/S", "/Log", "run.log"}, true, true, false, "run.log", ""},
    {{"/?"}, true, false, true, "", ""},
    {{"-Help"}, true, false, true, "", ""},
    {{"/installfolder", "C:\\Program Files\\Ovrin\\"}, true, false, false, "", "C:\\Program Files\\Ovrin"},
    {{"/installfolder", "C:/Ovrin"}, true, false, false, "", "C:\\Ovrin"},
    // Faults: unknown switches and plain words, a switch without its
    // argument, a switch given twice, folders the guards refuse.
    {{"/qn"}, false, false, false, "", ""},
    {{"quiet"}, false, false, false, "", ""},
    {{"/log=run.log"}, false, false, false, "", ""},
    {{"/log"}, false, false, false, "", ""},
    {{"/log", ""}, false, false, false, "", ""},
    {{"/log", "/quiet"}, false, true, false, "", ""},
    {{"/log", "a.log", "/log", "b.log"}, false, false, false, "b.log", ""},
    {{"/installfolder"}, false, false, false, "", ""},
    {{"/installfolder", "Ovrin"}, false, false, false, "", ""},
    {{"/installfolder", "C:\\"}, false, false, false, "", ""},
    {{"/installfolder", "C:\\Ovrin\\..\\Windows"}, false, false, false, "", ""},
    {{"/installfolder", "\\\\?\\C:\\Ovrin"}, false, false, false, "", ""},
    {{"/bogus", "/quiet"}, false, true, false, "", ""},
};

TEST(CommandLineParse, ReadsSwitchesAndRefusesTheRest) {
    for (const ParseCase& row : kParseCases) {
        // The parser expects the program name first, and the rows leave it out.
        std::vector<std::string> arguments{"tool.exe"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        std::string trace;
        // Brackets keep the arguments apart in a failure message and make an empty one visible, as
        // [/log][].
        for (const std::string& argument : row.arguments) trace += "[" + argument + "]";
        SCOPED_TRACE(trace);
        const CommandLine line = ovrin::ParseCommandLine(arguments);
        EXPECT_EQ(row.valid, line.valid);
        EXPECT_EQ(row.quiet, line.quiet);
        EXPECT_EQ(row.help, line.help);
        EXPECT_EQ(row.logFile, line.logFile);
        EXPECT_EQ(row.installFolder, line.installFolder);
        // The fault text must be present exactly when the line is refused.
        EXPECT_EQ(row.valid, line.fault.empty()) << line.fault;
    }
}

// The administrators' switches: each lands in its own field, /product
// gathers every name it is given, and the others stand once.
struct AdminCase {
    std::vector<std::string> arguments;
    bool valid;
    const char* undoFile;
    std::vector<std::string> products;
    bool allUsers;
    bool detect;
};

const AdminCase kAdminCases[] = {
    {{"/undo", "C:\\undo.reg"}, true, "C:\\undo.reg", {}, false, false},
    {{"/Product", "Tavik", "-PRODUCT", "Tavik Lite"}, true, "", {"Tavik", "Tavik Lite"}, false, false},
    {{"/allusers", "/quiet"}, true, "", {}, true, false},
    {{"-Detect"}, true, "", {}, false, true},
    {{"/undo"}, false, "", {}, false, false},
    {{"/undo", ""}, false, "", {}, false, false},
    {{"/undo", "a.reg", "/undo", "b.reg"}, false, "b.reg", {}, false, false},
    {{"/product"}, false, "", {}, false, false},
    {{"/product", ""}, false, "", {}, false, false},
    {{"/product", "/detect"}, false, "", {}, false, true},
    {{"/allusers=yes"}, false, "", {}, false, false},
};

TEST(CommandLineParse, ReadsTheAdministratorsSwitches) {
    for (const AdminCase& row : kAdminCases) {
        std::vector<std::string> arguments{"tool.exe"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        std::string trace;
        for (const std::string& argument : row.arguments) trace += "[" + argument + "]";
        SCOPED_TRACE(trace);
        const CommandLine line = ovrin::ParseCommandLine(arguments);
        EXPECT_EQ(row.valid, line.valid);
        EXPECT_EQ(row.undoFile, line.undoFile);
        EXPECT_EQ(row.products, line.products);
        EXPECT_EQ(row.allUsers, line.allUsers);
        EXPECT_EQ(row.detect, line.detect);
    }
}

// The wide arguments beside the ANSI ones (as the ANSI calls spell them):
// a file the code page spells stays ANSI alone, another is kept wide and
// shown with <U+XXXX>; an install folder that it cannot spell is taken by
// its short path, and without one the line is invalid, saying why.
TEST(CommandLineParse, KeepsWhatTheCodePageCannotSpellWide) {
    ovrin::test::ScratchFolder scratch("WideCommandLine");
    const std::wstring folder = uitest::Widened(scratch.Path()) + L"\\" + uitest::kCyrillicName;
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    wchar_t shortPath[MAX_PATH] = {};
    ASSERT_NE(0u, GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH));
    const std::string reaching(shortPath, shortPath + wcslen(shortPath));  // Wine's short names are ASCII
    const std::wstring log = L"C:\\\x041F\\\x0416.log";
    const std::vector<std::wstring> wide = {L"tool.exe", L"/log", log, L"/undo", L"C:\\Caf\xE9.reg",
                                            L"/installfolder", folder};
    std::vector<std::string> ansi;
    for (const std::wstring& argument : wide) {
        char text[MAX_PATH] = {};
        WideCharToMultiByte(CP_ACP, 0, argument.c_str(), -1, text, MAX_PATH, nullptr, nullptr);
        ansi.push_back(text);
    }

    const CommandLine line = ovrin::ParseCommandLine(ansi, &wide);
    EXPECT_TRUE(line.valid) << line.fault;
    EXPECT_EQ(log, line.logFileWide);
    EXPECT_EQ("C:\\<U+041F>\\<U+0416>.log", line.logFile);
    EXPECT_EQ(L"", line.undoFileWide);
    EXPECT_EQ("C:\\Caf\xE9.reg", line.undoFile);
    EXPECT_EQ(reaching, line.installFolder);
    EXPECT_EQ(std::string::npos, reaching.find('?'));

    // Short names off: the system gives none.
    ovrin::Platform noShortNames = ovrin::MachinePlatform();
    noShortNames.calls.getShortPathNameW = nullptr;
    ovrin::ScopedPlatform scope(noShortNames);
    const CommandLine without = ovrin::ParseCommandLine(ansi, &wide);
    EXPECT_FALSE(without.valid);
    EXPECT_EQ("/installfolder " + scratch.Path() + "\\<U+041F><U+0440><U+0438><U+0432><U+0435><U+0442>",
              without.fault);
    EXPECT_FALSE(without.faultReason.empty());
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
