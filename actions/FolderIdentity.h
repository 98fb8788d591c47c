// What a folder is, as opposed to how a path spells it: the text of its
// full path with every component in its long form, and on the NT family
// the volume serial number and file index of the folder itself, which
// are the same whatever drive letter, share or alias reached it.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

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

// The file index alone, without the volume: what tells one folder of a
// volume from another.
using FolderIndex = std::pair<DWORD, DWORD>;

// The NT family opens folders as files; the 95 family cannot.
bool CanReadFolderIds();

// False when the folder cannot be opened (missing, or the 95 family). A
// root in the normal form below ("X:", "\\server\share") is read as the
// root itself.
bool ReadFolderId(const std::string& path, FolderId& id);

// The index of the file or folder open in `handle`; one cheap request.
bool ReadFolderIndex(HANDLE handle, FolderIndex& index);

// The index of the folder at `path`; false as ReadFolderId.
bool ReadFolderIndexAt(const std::string& path, FolderIndex& index);

// A set of folder ids that answers for a path with as little work as the
// answer needs. The volume serial of a handle costs a request of its own
// (under Wine about 1 ms, most of the check made before entering each
// folder), the file index alone a cheap one: a folder whose index is no
// member's is none of them, and only a folder whose index is a member's
// has its serial read, on the same handle, and compared in full.
class FolderIdSet {
public:
    void Insert(const FolderId& id);
    void Clear();
    bool Empty() const { return ids_.empty(); }

    // Whether the folder at `path` is one of the set; false when it cannot
    // be opened (missing, or the 95 family).
    bool HoldsFolderAt(const std::string& path) const;

    // The same, for a folder whose index the caller has read already: the
    // folder is opened only when a member has that index.
    bool HoldsFolderWithIndex(const std::string& path, const FolderIndex& index) const;

private:
    std::set<FolderId> ids_;
    std::set<FolderIndex> indexes_;
};

// The volume serial number of the root of `normal` (the form below) with
// the rest of the path: the same for a second drive letter of one volume
// (SUBST, a mapped drive, Wine's extra drives) whose root is the volume's,
// and readable on the 95 family too. False when the root gives no serial.
bool ReadRootedKey(const std::string& normal, std::string& key);

// The path as this machine opens it: slashes as backslashes, and
// "\\host\X$\..." read as "X:\..." (only this machine's folders can be
// protected). Spelt as given otherwise, so that an open reaches the entry
// the caller names; under Wine an upper-cased name also costs a case-blind
// search of every folder on the way.
std::string LocalPath(const std::string& path);

// The names as the file system gives them: GetFullPathNameA, and a
// listing for a short name's long one.
const FolderNames& MachineNames();

// The normal form of FolderText.h, as this machine reads the path.
std::string LongNormalPath(const std::string& path);

}  // namespace ovrin
