// What a folder is, as opposed to how a path spells it: the text of its
// full path with every component in its long form, and on the NT family
// the volume serial number and file index of the folder itself, which
// are the same whatever drive letter, share or alias reached it.
#pragma once

#include <windows.h>

#include <string>
#include <tuple>

namespace ovrin {

struct FolderId {
    DWORD volumeSerial;
    DWORD indexHigh;
    DWORD indexLow;

    bool operator<(const FolderId& other) const {
        return std::tie(volumeSerial, indexHigh, indexLow) <
               std::tie(other.volumeSerial, other.indexHigh, other.indexLow);
    }
};

// The NT family opens folders as files; the 95 family cannot.
bool CanReadFolderIds();

// False when the folder cannot be opened (missing, or the 95 family). A
// root in the normal form below ("X:", "\\server\share") is read as the
// root itself.
bool ReadFolderId(const std::string& path, FolderId& id);

// The volume serial number of the root of `normal` (the form below) with
// the rest of the path: the same for a second drive letter of one volume
// (SUBST, a mapped drive, Wine's extra drives) whose root is the volume's,
// and readable on the 95 family too. False when the root gives no serial.
bool ReadRootedKey(const std::string& normal, std::string& key);

// The full path (GetFullPathNameA), "\\host\X$\..." read as "X:\...",
// every short component turned into its long name, single backslashes,
// none at the end (a drive root keeps "X:"), upper-cased. Empty when the
// path cannot be made full.
std::string LongNormalPath(const std::string& path);

// "X:", "\\server", "\\server\share" (or less) in the form above.
bool IsRootNormal(const std::string& normal);

// The folder holding `normal`, empty above a root.
std::string ParentNormal(const std::string& normal);

}  // namespace ovrin
