// The two file probes: does a folder exist, does it hold a file. A path
// the guard refuses is no trace: the probe says nothing is there.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/FileActions.h"
#include "actions/GuardedFileSystem.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

int HasFileNamed(const CheckedPath& folder, const std::string& name) {
    const std::string wanted = UpperCopy(name);
    std::vector<FolderEntry> entries;
    ListFolderAt(folder, entries);
    int result = 0;
    for (const FolderEntry& entry : entries) {
        if (entry.IsDotEntry() || entry.IsFolder()) continue;
        if (UpperCopy(entry.name) == wanted) result = 1;
    }
    return result;
}

}  // namespace

// Any folder lists at least its "." entry; a drive root is refused by the
// guard and so counts as absent, as an empty one always did.
int FolderHasEntries(const std::string& folder) {
    const std::optional<CheckedPath> checked = PathGuard::Folder(folder);
    return checked && CanListFolderAt(*checked) ? 1 : 0;
}

int FolderHasFile(const std::string& folder, const std::string& name) {
    const std::optional<CheckedPath> checked = PathGuard::Folder(folder);
    return checked ? HasFileNamed(*checked, name) : 0;
}

int WorkingFolderHasFile(const std::string& name) {
    const std::optional<CheckedPath> checked = PathGuard::WorkingFolder();
    return checked ? HasFileNamed(*checked, name) : 0;
}

}  // namespace ovrin
