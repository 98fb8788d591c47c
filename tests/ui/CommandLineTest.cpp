// The command line as the program reads it: split as the C runtime splits
// a program's arguments, then read as switches. In-process: no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using ovrin::CommandLine;

struct SplitCase {
    const char* line;
    std::vector<std::string> arguments;
};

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

struct ParseCase {
    std::vector<std::string> arguments;  // after the program name
    bool valid;
    bool quiet;
    bool help;
    const char* logFile;
    const char* installFolder;
};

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
        std::vector<std::string> arguments{"tool.exe"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        std::string trace;
        for (const std::string& argument : row.arguments) trace += "[" + argument + "]";
        SCOPED_TRACE(trace);
        const CommandLine line = ovrin::ParseCommandLine(arguments);
        EXPECT_EQ(row.valid, line.valid);
        EXPECT_EQ(row.quiet, line.quiet);
        EXPECT_EQ(row.help, line.help);
        EXPECT_EQ(row.logFile, line.logFile);
        EXPECT_EQ(row.installFolder, line.installFolder);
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

}  // namespace
