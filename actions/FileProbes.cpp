// The two file probes: does a folder exist, does it hold a file. A path
// the guard refuses is no trace: the probe says nothing is there.
#include <windows.h>

#include <set>
#include <string>

#include "actions/FileActions.h"
#include "actions/GuardedFileSystem.h"
#include "actions/ProbePass.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// A file's long name, compared upper-cased; within a probe pass from the
// pass's one listing of the folder.
int HasFileNamed(const CheckedPath& folder, const std::string& name) {
    const std::string wanted = UpperCopy(name);
    if (ProbePass* pass = ProbePass::Current()) return pass->HoldsFile(folder, wanted) ? 1 : 0;
    std::set<std::string> names;
    ListUpperFileNames(folder, names);
    return names.count(wanted) != 0 ? 1 : 0;
}

}  // namespace

// Any folder lists at least its "." entry; a drive root is refused by the
// guard and so counts as absent, as an empty one always did.
int FolderHasEntries(const std::string& folder) {
    const std::optional<CheckedPath> checked = PathGuard::Folder(folder);
    if (!checked) return 0;
    ProbePass* pass = ProbePass::Current();
    return (pass != nullptr ? pass->CanList(*checked) : CanListFolderAt(*checked)) ? 1 : 0;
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
