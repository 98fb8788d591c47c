// The read-only forms of the removing actions: what each would remove or
// change if it ran now, found through the same guard, with the same access
// and by the same comparison as the action itself, changing nothing. Each
// form lies in a file of its own beside its action (FileDeleteWouldGo.cpp
// beside FileDelete.cpp, ...), so that a change to the one is seen next to
// the other. `cleanscript plan` runs the interpreter with these.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "actions/CheckedPath.h"
#include "actions/RegistryGuard.h"

namespace ovrin {

// DeleteFileInFolder: the file its guards let through, or nothing (`why`).
std::optional<CheckedPath> FileWouldGo(const std::string& folder, const std::string& name, GuardVerdict* why);

// RenameFileInFolder: the two files its guards let through, or nothing
// (`why`); `sameFile` when both names reach one file, and nothing is done.
struct Rename {
    CheckedPath current;
    CheckedPath target;
    bool sameFile;
};
std::optional<Rename> RenameWouldRun(const std::string& folder, const std::string& currentName,
                                     const std::string& newName, GuardVerdict* why);

// DeleteFolderTree: what it finds at the folder its guard lets through.
enum class FolderTree {
    Missing,  // no folder there (or a file): nothing goes
    Link,     // the link alone goes; its target is never entered
    Tree,     // the folder with everything in it
};
std::optional<FolderTree> FolderTreeWouldGo(const std::string& folder, GuardVerdict* why);

// DeleteFolderIfEmpty: the folder as the action upper-cases and guards it.
struct FolderIfEmpty {
    std::string folder;  // upper-cased, as the action works on it
    bool isLink = false;
    bool sharedGoesFirst = false;  // an ...OVRIN folder whose one subfolder is Shared
};
std::optional<FolderIfEmpty> FolderIfEmptyWouldGo(const std::string& folder, GuardVerdict* why);
// Whether the folder's one subfolder is Shared, which the action removes
// first from a folder whose name ends in OVRIN (DeleteFolderTree.cpp).
bool OnlySubfolderIsShared(const CheckedPath& folder);

// DeleteRegValue: whether the guard lets the key through and the value is
// there in the key as the action opens it.
bool RegValueWouldGo(HKEY root, const std::string& path, const std::string& name);

// DeleteRegKeyTree and DeleteRegKeyTreeIfEmpty: the key the guard lets
// through, when it is there.
std::optional<DeletableKey> KeyTreeWouldGo(HKEY root, const std::string& path);

// DeleteRegKeyTreeIfEmpty: the keys its walk keeps for what they hold (a
// value, or a key it cannot list), in the order it meets them, named
// relative to `key` ("." for the key itself); the keys above them stay too.
std::vector<std::string> KeysKeptIfEmpty(const DeletableKey& key);

// RemoveMultiStringItem: what the entry's removal would do to the value.
struct ListItemRemoval {
    enum Outcome { NoValue, DeletesValue, DeletesList, RemovesEntries, NoEntry, OtherText, NotText } outcome = NoValue;
    int dropped = 0;  // entries equal to the item
    int kept = 0;     // other entries, empty ones not counted
};
ListItemRemoval ListItemWouldGo(HKEY root, const std::string& path, const std::string& valueName,
                                const std::string& item);

// DeleteDriverSubkeys: the paths of the subkeys whose value matches, and
// for each whether the guard lets it through; nothing when the key named
// does not open as the action opens it.
struct DriverSubkey {
    std::string path;
    bool deletable;
};
std::optional<std::vector<DriverSubkey>> DriverSubkeysWouldGo(HKEY root, const std::string& path, const std::string& valueName,
                                               const std::string& matchText);

// SetRegValue: whether the key opens as the action opens it.
bool RegValueWouldBeSet(HKEY root, const std::string& path);

// UnregisterServer and CallRemoveDevice: whether the file passes their check.
bool ComponentWouldRun(const std::string& file);

}  // namespace ovrin
