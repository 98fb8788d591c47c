#include "actions/TreeFileSearch.h"

#include <windows.h>

#include <vector>

namespace ovrin {

std::string FirstFileInTree(const std::string& folder, bool (*matches)(const std::string& file)) {
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return "";
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return std::string();
    std::vector<std::string> folders;
    std::string first;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == ".." || (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) continue;
        const std::string path = folder + "\\" + name;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) folders.push_back(path);
        else if (matches(path)) first = path;
    } while (first.empty() && FindNextFileA(listing, &found));
    FindClose(listing);
    for (std::size_t i = 0; first.empty() && i < folders.size(); ++i) first = FirstFileInTree(folders[i], matches);
    return first;
}

}  // namespace ovrin
