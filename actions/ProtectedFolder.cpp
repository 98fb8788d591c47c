#include "actions/ProtectedFolder.h"

#include <windows.h>

#include <vector>

#include "script/ScriptText.h"

namespace ovrin {

namespace {

const DWORD kPathBufferSize = 1024;

// "\\?\C:\x" and "\\?\UNC\server\share" name the same folders as
// "C:\x" and "\\server\share" on NT.
std::string WithoutDevicePrefix(std::string path) {
    if (path.compare(0, 4, "\\\\?\\") != 0 && path.compare(0, 4, "\\\\.\\") != 0) return path;
    path.erase(0, 4);
    if (UpperCopy(Left(path, 4)) == "UNC\\") path.replace(0, 4, "\\\\");
    return path;
}

// Backslashes only, none doubled (a share path keeps its leading pair),
// none at the end; upper-cased. Empty when the path cannot be resolved.
std::string NormalPath(const std::string& path) {
    std::string slashed = path;
    for (char& c : slashed) {
        if (c == '/') c = '\\';
    }
    slashed = WithoutDevicePrefix(slashed);
    std::vector<char> full(kPathBufferSize, '\0');
    char* filePart = nullptr;
    const DWORD length = GetFullPathNameA(slashed.c_str(), kPathBufferSize, full.data(), &filePart);
    if (length == 0 || length >= kPathBufferSize) return std::string();
    std::string normal;
    for (DWORD i = 0; i < length; ++i) {
        const char c = full[i];
        if (c == '\\' && i > 1 && normal.back() == '\\') continue;
        normal += c;
    }
    while (normal.size() > 1 && normal.back() == '\\') normal.pop_back();
    return UpperCopy(normal);
}

// "C:", "\\server", "\\server\share"; GetFullPathNameA has already turned
// "\" and "C:relative" into full paths.
bool IsRoot(const std::string& normal) {
    if (normal.size() <= 2) return true;
    if (normal.compare(0, 2, "\\\\") != 0) return false;
    const std::size_t serverEnd = normal.find('\\', 2);
    if (serverEnd == std::string::npos) return true;
    return normal.find('\\', serverEnd + 1) == std::string::npos;
}

bool Holds(const std::string& folder, const std::string& inner) {
    if (inner.empty()) return false;
    return inner == folder || inner.compare(0, folder.size() + 1, folder + "\\") == 0;
}

std::string SystemFolder(UINT(WINAPI* query)(LPSTR, UINT)) {
    char buffer[MAX_PATH + 1] = {};
    const UINT length = query(buffer, MAX_PATH);
    if (length == 0 || length > MAX_PATH) return std::string();
    return NormalPath(buffer);
}

bool IsProtectedNormal(const std::string& normal) {
    if (normal.empty() || IsRoot(normal)) return true;
    return Holds(normal, SystemFolder(GetWindowsDirectoryA)) ||
           Holds(normal, SystemFolder(GetSystemDirectoryA));
}

}  // namespace

bool IsProtectedFolder(const std::string& folder) {
    // The actions list folder + "\*.*", so "C:" reaches the root of C: even
    // though GetFullPathNameA reads it as the current folder of C:.
    return IsProtectedNormal(NormalPath(folder)) || IsProtectedNormal(NormalPath(folder + "\\"));
}

}  // namespace ovrin
