#include "actions/FolderListing.h"

#include "actions/NtFileCalls.h"

namespace ovrin {

bool ListFolder(const std::string& pattern, std::vector<FolderEntry>& entries) {
    entries.clear();
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA(pattern.c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return false;
    do {
        entries.push_back(FolderEntry{found.cFileName, found.cAlternateFileName, found.dwFileAttributes,
                                      std::wstring()});
    } while (FindNextFileA(listing, &found));
    FindClose(listing);
    return true;
}

namespace {

std::string AnsiText(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string ansi(size > 0 ? size : 0, '\0');
    if (size <= 0 || WideCharToMultiByte(CP_ACP, 0, text.data(), length, &ansi[0], size, nullptr, nullptr) != size) {
        return std::string(text.size(), '?');
    }
    return ansi;
}

}  // namespace

bool ListOpenedFolder(HANDLE folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::vector<NtFolderEntry> listed;
    if (!ReadFolderEntries(folder, listed)) return false;
    entries.reserve(listed.size());
    for (const NtFolderEntry& entry : listed) {
        entries.push_back(
            FolderEntry{AnsiText(entry.name), AnsiText(entry.shortName), entry.attributes, entry.name});
    }
    return true;
}

}  // namespace ovrin
