#include "tests/wine/UnixLinks.h"

#include <windows.h>

#include <vector>

#include "tests/wine/WineTestSupport.h"

namespace ovrin::test {

namespace {

const int kWaitMs = 5000;

using ToUnixName = char*(CDECL*)(LPCWSTR);

// Wine starts a Linux program given by its path in Wine's Unix namespace
// (the test prefixes have no drive for the host's root); its handle cannot
// be waited on, so callers wait for the effect instead.
bool RunLinuxProgram(const std::string& program, const std::string& arguments) {
    // Seen here: a process that first opens HKEY_CURRENT_USER after it
    // started a Linux program can later find that key's handle invalid
    // (error 6), so the key is opened once before.
    HKEY user = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &user) == ERROR_SUCCESS) RegCloseKey(user);
    std::string line = program + " " + arguments;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::string image = "\\\\?\\unix" + program;
    for (char& c : image) {
        if (c == '/') c = '\\';
    }
    if (!CreateProcessA(image.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool WaitForPresence(const std::string& windowsPath, bool present) {
    for (int waited = 0; waited < kWaitMs; waited += 10) {
        if (PathExists(windowsPath) == present) return true;
        Sleep(10);
    }
    return PathExists(windowsPath) == present;
}

}  // namespace

std::string UnixPath(const std::string& windowsPath) {
    const ToUnixName toUnix = reinterpret_cast<ToUnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) return std::string();
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unix = toUnix(wide.c_str());
    if (unix == nullptr) return std::string();
    std::string path = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

bool MakeUnixLink(const std::string& targetUnixPath, const std::string& linkUnixPath,
                  const std::string& linkWindowsPath) {
    if (!RunLinuxProgram("/bin/ln", "-s \"" + targetUnixPath + "\" \"" + linkUnixPath + "\"")) return false;
    return WaitForPresence(linkWindowsPath, true);
}

bool RemoveUnixLink(const std::string& linkUnixPath, const std::string& linkWindowsPath) {
    if (!RunLinuxProgram("/bin/rm", "-f \"" + linkUnixPath + "\"")) return false;
    return WaitForPresence(linkWindowsPath, false);
}

bool MoveUnixPath(const std::string& from, const std::string& to) {
    const std::string parent = to.substr(0, to.rfind('\\'));
    const std::string target = UnixPath(parent) + "/" + to.substr(to.rfind('\\') + 1);
    if (!RunLinuxProgram("/bin/mv", "\"" + UnixPath(from) + "\" \"" + target + "\"")) return false;
    return WaitForPresence(to, true) && WaitForPresence(from, false);
}

namespace {

int EntryCount(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do ++count;
    while (FindNextFileA(listing, &found));
    FindClose(listing);
    return count;
}

}  // namespace

bool MakeUnixFolder(const std::string& parent, const std::string& unixName) {
    const int before = EntryCount(parent);
    if (!RunLinuxProgram("/bin/mkdir", "\"" + UnixPath(parent) + "/" + unixName + "\"")) return false;
    for (int waited = 0; waited < kWaitMs; waited += 10) {
        if (EntryCount(parent) > before) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace ovrin::test
