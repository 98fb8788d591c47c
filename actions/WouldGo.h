// The decisions of the removing actions: what each would remove or change
// if it ran now, found through the same guard, with the same access and by
// the same comparison, changing nothing. Each action calls its decision
// and then does what it decided; `cleanscript plan` calls the decisions
// alone. Each lies in a file of its own beside its action
// (FileDeleteWouldGo.cpp beside FileDelete.cpp, ...), so that no rule
// stands twice.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "actions/CheckedPath.h"
#include "actions/GuardedKey.h"
#include "actions/RegistryGuard.h"

namespace ovrin {

// DeleteFileInFolder: the folder and the file its guards let through; the
// folder alone when the file's guard refuses (`why` tells which refused).
struct FileInFolder {
    std::optional<CheckedPath> folder;
    std::optional<CheckedPath> file;
};
FileInFolder FileWouldGo(const std::string& folder, const std::string& name, GuardVerdict* why);

// RenameFileInFolder: the two files its guards let through, or nothing:
// `why` tells a refusal, and no refusal means a name is empty. `sameFile`
// when both names reach one file, and nothing is done.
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
struct FolderTreeFound {
    CheckedPath folder;
    FolderTree found;
};
std::optional<FolderTreeFound> FolderTreeWouldGo(const std::string& folder, GuardVerdict* why);

// DeleteFolderIfEmpty: the folder as the action upper-cases and guards it.
struct FolderIfEmpty {
    CheckedPath checked;
    std::string folder;  // upper-cased, as the action works on it
    bool isFolder = false;
    bool isLink = false;
    bool sharedGoesFirst = false;  // an ...OVRIN folder whose one subfolder is Shared
};
std::optional<FolderIfEmpty> FolderIfEmptyWouldGo(const std::string& folder, GuardVerdict* why);

// DeleteRegValue: whether the value is there in the key as the action opens it.
bool RegValueWouldGo(const GuardedKey& key, const std::string& name);

// DeleteRegKeyTree and DeleteRegKeyTreeIfEmpty: what they find at the
// key, opened in its parent as their walks open it.
enum class KeyTree {
    Missing,  // nothing opens there: nothing goes
    Link,     // the link alone goes; the key it leads to is never entered
    Tree,     // the key with what the command takes of it
};
KeyTree KeyTreeWouldGo(const GuardedKey& key);

// DeleteRegKeyTreeIfEmpty: the keys its walk keeps for what they hold (a
// value, or a key it cannot list), in the order it meets them, named
// relative to `key` ("." for the key itself); the keys above them stay too.
std::vector<std::string> KeysKeptIfEmpty(const GuardedKey& key);

// RemoveMultiStringItem: what the entry's removal would do to the value in
// `key`, and the list's data as it would be written.
struct ListItemRemoval {
    enum Outcome { NoValue, DeletesValue, DeletesList, RemovesEntries, NoEntry, OtherText, NotText } outcome = NoValue;
    int dropped = 0;  // entries equal to the item
    int kept = 0;     // other entries, empty ones not counted
    std::string keptData;
};
ListItemRemoval ListItemWouldGo(const GuardedKey& key, const std::string& valueName, const std::string& item);

// DeleteDriverSubkeys: the paths of the subkeys whose value matches, each
// still to pass the key guard; none for an empty match text, nothing when
// the key named is refused (`why`) or does not open as the action opens it.
std::optional<std::vector<std::string>> DriverSubkeysWouldGo(HKEY root, const std::string& path,
                                                             const std::string& valueName,
                                                             const std::string& matchText,
                                                             KeyVerdict* why = nullptr);

// SetRegValue writes when its GuardedKey opens: no decision beyond that.

// UnregisterServer and CallRemoveDevice: whether the file passes their
// check (`why`: the path refused, or a link on its way).
bool ComponentWouldRun(const std::string& file, GuardVerdict* why);

}  // namespace ovrin
