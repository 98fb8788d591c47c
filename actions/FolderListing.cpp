/*
 * Lists a folder either by a search pattern or through a handle already open, filling the same
 * entry type. Both ways empty the caller's vector first, so a failed call leaves no old entries
 * behind.
 */
#include "actions/FolderListing.h"

#include "actions/NtFileCalls.h"

namespace ovrin {

bool ListFolder(const std::string& pattern, std::vector<FolderEntry>& entries) {
    entries.clear();
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA(pattern.c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return false;
    do {
        // FindFirstFileA has already filled `found`, so it is stored before the next entry is
        // asked for.
        entries.push_back(FolderEntry{found.cFileName, found.cAlternateFileName, found.dwFileAttributes,
                                      std::wstring()});
    } while (FindNextFileA(listing, &found));
    FindClose(listing);
    return true;
}

namespace {

// A name that does not convert at all reads as '?'s, as nothing else can
// be joined from it either.
std::string AnsiText(const std::wstring& text) {
    const std::string ansi = AnsiFromWide(text);
    return ansi.empty() && !text.empty() ? std::string(text.size(), '?') : ansi;
}

}  // namespace

bool ListOpenedFolder(HANDLE folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::vector<NtFolderEntry> listed;
    if (!ReadFolderEntries(folder, listed)) return false;
    entries.reserve(listed.size());
    for (const NtFolderEntry& entry : listed) {
        // The wide name is kept beside the ANSI one, since a '?' cannot be turned back into the
        // character it replaced.
        entries.push_back(
            FolderEntry{AnsiText(entry.name), AnsiText(entry.shortName), entry.attributes, entry.name});
    }
    return true;
}

}  // namespace ovrin
