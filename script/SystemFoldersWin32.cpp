#include "script/SystemFoldersWin32.h"

#include <windows.h>
#include <shlobj.h>

namespace ovrin {

namespace {

constexpr UINT kFolderBufferSize = 780;

}  // namespace

std::string WindowsFolder() {
    char buffer[kFolderBufferSize] = {};
    const UINT length = GetWindowsDirectoryA(buffer, kFolderBufferSize);
    return length == 0 || length >= kFolderBufferSize ? std::string() : std::string(buffer);
}

// The shared programs folder first; Windows 95 without profiles has only the user's.
std::string ProgramsFolder() {
    LPITEMIDLIST list = nullptr;
    if (SHGetSpecialFolderLocation(GetDesktopWindow(), CSIDL_COMMON_PROGRAMS, &list) != S_OK) {
        list = nullptr;
        SHGetSpecialFolderLocation(GetDesktopWindow(), CSIDL_PROGRAMS, &list);
    }
    if (list == nullptr) return std::string();
    char path[MAX_PATH] = {};
    SHGetPathFromIDListA(list, path);
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(list);
        allocator->Release();
    }
    return path;
}

}  // namespace ovrin
