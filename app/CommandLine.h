// The tool's command line, in the conventions administrators know from
// Windows installers: switches start with '/' or '-' and are case-blind.
// Started without one, the tool behaves as it always has.
#pragma once

#include <string>
#include <vector>

namespace ovrin {

struct CommandLine {
    bool quiet = false;          // /quiet or /S: no window, no message box
    bool help = false;           // /? or /help: the usage box
    bool valid = true;           // false: something the tool does not know
    std::string logFile;         // /log FILE; empty without
    std::string installFolder;   // /installfolder DIR, as the file guards tidied it
    std::string undoFile;        // /undo FILE: the registry's state before each change
    std::vector<std::string> products;  // /product NAME, repeatable: only these products
    bool allUsers = false;       // /allusers: every user's hive, not only the running one's
    bool detect = false;         // /detect: the start-up probes alone, nothing changes
    std::string fault;           // the argument that made it invalid

    // /quiet, or /detect, which never shows a window or a box either.
    bool ShowsNothing() const { return quiet || detect; }
};

// Splits a command line as the C runtime does for a program's argv: the
// program name ends at the first blank unless quoted; later arguments are
// separated by blanks and tabs, quotes group blanks, 2n backslashes before
// a quote give n and the quote groups, 2n+1 give n and a literal quote,
// and "" inside quotes is a literal quote. A double-byte character is
// never split. The program name is element 0.
std::vector<std::string> SplitCommandLine(const std::string& line);

// Reads the switches after the program name. An unknown argument, a
// switch without its argument, a switch given twice (but /product), an
// empty file or product name or an install folder that the file guards
// refuse make it invalid.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The command line this process was started with (GetCommandLineA).
CommandLine ReadProcessCommandLine();

}  // namespace ovrin
