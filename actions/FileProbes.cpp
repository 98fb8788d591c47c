// The two file probes: does a folder exist, does it hold a file.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/FileActions.h"
#include "actions/FolderListing.h"
#include "script/ScriptText.h"

namespace ovrin {

// Any folder lists at least its "." entry; a drive root that holds nothing
// lists nothing and so counts as absent.
int FolderHasEntries(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((folder + "\\*.*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return 0;
    FindClose(listing);
    return 1;
}

int FolderHasFile(const std::string& folder, const std::string& name) {
    const std::string pattern = folder.empty() ? std::string("*.*") : folder + "\\*.*";
    const std::string wanted = UpperCopy(name);
    std::vector<FolderEntry> entries;
    ListFolder(pattern, entries);
    int result = 0;
    for (const FolderEntry& entry : entries) {
        if (entry.IsDotEntry() || entry.IsFolder()) continue;
        if (UpperCopy(entry.name) == wanted) result = 1;
    }
    return result;
}

}  // namespace ovrin
