#include "actions/FolderListing.h"

namespace ovrin {

bool ListFolder(const std::string& pattern, std::vector<FolderEntry>& entries) {
    entries.clear();
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA(pattern.c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return false;
    do {
        entries.push_back(FolderEntry{found.cFileName, found.cAlternateFileName, found.dwFileAttributes});
    } while (FindNextFileA(listing, &found));
    FindClose(listing);
    return true;
}

}  // namespace ovrin
