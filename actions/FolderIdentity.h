// What a folder is, as opposed to how a path spells it: the text of its
// full path with every component in its long form, and on the NT family
// the volume serial number and file index of the folder itself, which
// are the same whatever drive letter, share or alias reached it.
#pragma once

#include <windows.h>

#include <string>
#include <tuple>

#include "script/FolderText.h"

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

// False when the folder cannot be opened (missing, or the 95 family).
bool ReadFolderId(const std::string& path, FolderId& id);

// The volume serial number of the root of `normal` (the form below) with
// the rest of the path: the same for a second drive letter of one volume
// (SUBST, a mapped drive, Wine's extra drives) whose root is the volume's,
// and readable on the 95 family too. False when the root gives no serial.
bool ReadRootedKey(const std::string& normal, std::string& key);

// The names as the file system gives them: GetFullPathNameA, and a
// listing for a short name's long one.
const FolderNames& MachineNames();

// The normal form of FolderText.h, as this machine reads the path.
std::string LongNormalPath(const std::string& path);

}  // namespace ovrin
