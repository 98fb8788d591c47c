// How a folder's path is read to compare it with other spellings of the
// same folder, on its text and on what the machine says about its names:
// the full path, "\\host\X$\..." read as "X:\...", every short component
// turned into its long name, single backslashes, none at the end (a drive
// root keeps "X:"), upper-cased. The machine's part comes through
// FolderNames, so that the rule itself is platform-neutral.
#pragma once

#include <cstddef>
#include <string>

namespace ovrin {

// What the machine says about names in a path.
class FolderNames {
public:
    virtual ~FolderNames() = default;
    // The full path as the system makes it (GetFullPathNameA); empty when
    // it cannot.
    virtual std::string FullPath(const std::string& path) const = 0;
    // The long name of `component` (a name holding '~') in the folder
    // `folder`; empty when the machine knows none.
    virtual std::string LongName(const std::string& folder, const std::string& component) const = 0;
};

// The normal form above of `path`; empty when it cannot be made full.
std::string LongNormalPath(const std::string& path, const FolderNames& names);

// Where the components after the root begin in a normal text ("X:",
// "\\server\share").
std::size_t NormalRootLength(const std::string& normal);

// "X:", "\\server", "\\server\share" (or less) in the normal form.
bool IsRootNormal(const std::string& normal);

// The folder holding `normal`, empty above a root.
std::string ParentNormal(const std::string& normal);

}  // namespace ovrin
