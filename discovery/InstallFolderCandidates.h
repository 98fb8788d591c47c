// Where the products' install folder may be found, and how a folder is
// recognised as one. Free of any user interface, so that a command-line tool
// can use the same rules as the program.
#pragma once

#include <string>
#include <vector>

namespace ovrin {

struct InstallFolderCandidate {
    const char* keyPath;    // under HKEY_LOCAL_MACHINE
    const char* valueName;  // empty: the key's default value
    int componentsCut;      // trailing path components that lead to the folder
};

extern const InstallFolderCandidate kInstallFolderCandidates[8];
extern const char* const kProductSubfolders[9];

// Removes `count` trailing components from a path: "C:\A\B\prog.exe" with 2
// gives "C:\A"; one trailing backslash is dropped first; a text without any
// backslash becomes empty.
std::string CutTrailingComponents(std::string text, int count);

// The eight candidates in table order, read from the registry and cut; a
// missing key or value gives an empty text.
std::vector<std::string> ReadInstallFolderCandidates();

// How many of the nine product subfolders exist with entries in `folder`
// (0 to 9); every one is probed. An empty folder gives 0.
int CountProductSubfolders(const std::string& folder);

}  // namespace ovrin
