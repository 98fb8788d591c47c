// The shell's folder browser for "Manual find...".
#include <shlobj.h>

#include "app/CleanToolDlg.h"
#include "framework/StringTable.h"

namespace ovrin {

std::string CleanToolDlg::BrowseForFolder(UINT titleId) {
    const std::string title = LoadResourceString(titleId);
    char displayName[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.hwndOwner = GetSafeHwnd();
    info.pidlRoot = nullptr;  // start at the desktop
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;

    LPITEMIDLIST chosen = ::SHBrowseForFolderA(&info);
    if (chosen == nullptr) return std::string();

    char path[MAX_PATH] = {};
    std::string result;
    if (::SHGetPathFromIDListA(chosen, path)) result = path;
    // The item list is freed through the shell's allocator whether or not it
    // named a file-system folder.
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(::SHGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(chosen);
        allocator->Release();
    }
    return result;
}

}  // namespace ovrin
