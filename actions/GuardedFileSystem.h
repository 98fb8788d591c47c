// The file-system calls the file actions make, each on a checked path.
// Nothing else in the program deletes, renames, resets attributes, asks
// for a deletion at the restart or lists a folder to delete what it holds.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "actions/CheckedPath.h"
#include "actions/FolderListing.h"
#include "actions/OpenedFolder.h"
#include "actions/PathLinks.h"
#include "script/TreeEntryStep.h"

namespace ovrin {

// Each returns true on success; on failure GetLastError tells why.
bool DeleteFileAt(const CheckedPath& file);
bool RemoveFolderAt(const CheckedPath& folder);
bool ResetAttributesAt(const CheckedPath& path);
bool SetAttributesAt(const CheckedPath& path, DWORD attributes);
bool RenameFileAt(const CheckedPath& from, const CheckedPath& to);

// Deletions at the next restart (DeletionAtRestart.cpp), told by the
// caller, which alone knows what the restart will remove. The NT family:
// a file, or a folder that will be empty by then, through the MoveFileExA
// the system offers. The 95 family: files only, in WININIT.INI; the files
// it will delete there, in order (a line an earlier run added is not
// added again).
using MoveFileExFunction = BOOL(WINAPI*)(LPCSTR, LPCSTR, DWORD);
bool ScheduleDeletionAt(const CheckedPath& path, MoveFileExFunction moveFileEx);
std::vector<std::string> ScheduleDeletionInWininit(const std::vector<CheckedPath>& files);

// A file the walk listed in the folder it holds open, deleted unless it is
// a link that lists as a file (see PathLinks.h). Where such links hide,
// one open, relative to the folder, serves the look at what the file is,
// the attribute reset when `reset`, and the deletion, so the file looked
// at is the file changed. Elsewhere ResetAttributesAt when `reset`, then
// DeleteFileAt. `isLink` tells such a link, which is left untouched.
bool DeleteListedFileAt(const CheckedPath& file, const std::string& listedName, const std::wstring& wideName,
                        const OpenedFolder& folder, const DisguisedFileLinks& links, bool reset, bool& isLink);

// The calls that remove a link as itself (TreeEntryStep.h), at `path`.
class LinkCallsAt : public LinkCalls {
public:
    explicit LinkCallsAt(const CheckedPath& path) : path_(path) {}
    bool RemoveAsFolder() override { return RemoveFolderAt(path_); }
    bool DeleteAsFile() override { return DeleteFileAt(path_); }

private:
    const CheckedPath& path_;
};

// INVALID_FILE_ATTRIBUTES when there is nothing at the path.
DWORD AttributesAt(const CheckedPath& path);

// A folder there, and no link or junction: one the walk may enter.
bool IsPlainFolderAt(const CheckedPath& folder);

// Whether folder + "\*.*" can be listed (the listing is closed at once).
bool CanListFolderAt(const CheckedPath& folder);

// Lists folder + "\*.*"; false when it cannot be listed.
bool ListFolderAt(const CheckedPath& folder, std::vector<FolderEntry>& entries);

// The same for a folder the walk holds open: through its handle where it
// is held so (see OpenedFolder.h).
bool ListFolderAt(const CheckedPath& folder, const OpenedFolder& opened, std::vector<FolderEntry>& entries);

// Closes the folder the walk holds open and removes it when empty: opened
// anew through its parent where it can be (see OpenedFolder.h), and only
// when what opens is the folder entered; else by path.
enum class FolderRemoval { Removed, NotRemoved, LeadsElsewhere };
FolderRemoval RemoveFolderAt(const CheckedPath& folder, OpenedFolder& opened);

}  // namespace ovrin
