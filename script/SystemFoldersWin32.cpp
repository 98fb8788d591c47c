#include "script/SystemFoldersWin32.h"

#include <windows.h>
#include <shlobj.h>

namespace ovrin {

namespace {

constexpr UINT kFolderBufferSize = 780;

// False when the system has no such folder; `path` is then empty.
bool ShellFolder(int csidl, std::string& path) {
    path.clear();
    LPITEMIDLIST list = nullptr;
    if (SHGetSpecialFolderLocation(GetDesktopWindow(), csidl, &list) != S_OK || list == nullptr) return false;
    char buffer[MAX_PATH] = {};
    SHGetPathFromIDListA(list, buffer);
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(list);
        allocator->Release();
    }
    path = buffer;
    return true;
}

}  // namespace

std::string WindowsFolder() {
    char buffer[kFolderBufferSize] = {};
    const UINT length = GetWindowsDirectoryA(buffer, kFolderBufferSize);
    return length == 0 || length >= kFolderBufferSize ? std::string() : std::string(buffer);
}

// The shared programs folder first; Windows 95 without profiles has only the user's.
std::string ProgramsFolder() {
    std::string path;
    if (!ShellFolder(CSIDL_COMMON_PROGRAMS, path)) ShellFolder(CSIDL_PROGRAMS, path);
    return path;
}

std::string UserProgramsFolder() {
    std::string path;
    ShellFolder(CSIDL_PROGRAMS, path);
    return path;
}

}  // namespace ovrin
