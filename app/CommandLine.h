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
    std::string faultReason;     // why, where the argument alone does not tell
    // Where the ANSI code page cannot spell /log's or /undo's FILE, the
    // path as given (the NT family only); logFile and undoFile then hold
    // its shown form (WidePaths.h), and the file opens by this one.
    std::wstring logFileWide;
    std::wstring undoFileWide;

    // /quiet, or /detect, which never shows a window or a box either.
    bool ShowsNothing() const { return quiet || detect; }
};

// Splits a command line as the C runtime does for a program's argv
// (ArgumentSplit.h). A double-byte character is never split. The program
// name is element 0.
std::vector<std::string> SplitCommandLine(const std::string& line);
// The same rule for the wide command line.
std::vector<std::wstring> SplitCommandLine(const std::wstring& line);

// Reads the switches after the program name. An unknown argument, a
// switch without its argument, a switch given twice (but /product), an
// empty file or product name or an install folder that the file guards
// refuse make it invalid. `wide`, where given, holds the same arguments as
// the system holds them: a file the code page cannot spell is kept wide,
// and an install folder the code page cannot spell is taken by its short
// path, or, without one that spells, makes the line invalid.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<std::wstring>* wide = nullptr);

// The command line this process was started with: on the NT family the
// wide one where the code page cannot spell it, else GetCommandLineA's.
CommandLine ReadProcessCommandLine();

}  // namespace ovrin
