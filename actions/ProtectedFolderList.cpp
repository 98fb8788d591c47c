// Where the protected folders come from: the Windows and system folders
// and what Windows keeps in the first, the shell's folders of the current
// user and of all users, Program Files with Common Files, the profiles
// with their folder, and the temporary folder.
#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "actions/ProtectedFolder.h"
#include "actions/RegistryKey.h"
#include "script/SystemOwnFolders.h"
#include "script/SystemSet.h"

namespace ovrin {

namespace {

// The shell folders worth keeping, each asked for only where the running
// Windows knows it (an unknown one simply yields nothing).
const int kShellFolders[] = {
    CSIDL_DESKTOPDIRECTORY, CSIDL_PROGRAMS, CSIDL_PERSONAL, CSIDL_FAVORITES, CSIDL_STARTUP, CSIDL_RECENT,
    CSIDL_SENDTO, CSIDL_STARTMENU, CSIDL_MYMUSIC, CSIDL_MYVIDEO, CSIDL_NETHOOD, CSIDL_FONTS,
    CSIDL_TEMPLATES, CSIDL_COMMON_STARTMENU, CSIDL_COMMON_PROGRAMS, CSIDL_COMMON_STARTUP,
    CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_APPDATA, CSIDL_PRINTHOOD, CSIDL_LOCAL_APPDATA,
    CSIDL_COMMON_FAVORITES, CSIDL_INTERNET_CACHE, CSIDL_COOKIES, CSIDL_HISTORY, CSIDL_COMMON_APPDATA,
    CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_PROGRAM_FILES, CSIDL_MYPICTURES, CSIDL_PROFILE, CSIDL_SYSTEMX86,
    CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON, CSIDL_PROGRAM_FILES_COMMONX86,
    CSIDL_COMMON_TEMPLATES, CSIDL_COMMON_DOCUMENTS, CSIDL_COMMON_ADMINTOOLS, CSIDL_ADMINTOOLS,
    CSIDL_COMMON_MUSIC, CSIDL_COMMON_PICTURES, CSIDL_COMMON_VIDEO, CSIDL_RESOURCES, CSIDL_CDBURN_AREA,
};

const char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const kProfileLists[] = {
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ProfileList",
};

void AddText(const std::string& folder, std::vector<std::string>& out) {
    if (!folder.empty()) out.push_back(folder);
}

std::string FromBuffer(UINT(WINAPI* query)(LPSTR, UINT)) {
    char buffer[MAX_PATH + 1] = {};
    const UINT length = query(buffer, MAX_PATH);
    return length == 0 || length > MAX_PATH ? std::string() : std::string(buffer, length);
}

std::string TempFolder() {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH, buffer);
    return length == 0 || length > MAX_PATH ? std::string() : std::string(buffer, length);
}

using SpecialFolderPath = BOOL(WINAPI*)(HWND, LPSTR, int, BOOL);

// Windows 95 without the desktop update lacks SHGetSpecialFolderPathA;
// its shell still answers through an item list.
std::string ShellFolder(SpecialFolderPath byPath, int csidl) {
    char buffer[MAX_PATH + 1] = {};
    if (byPath != nullptr) return byPath(nullptr, buffer, csidl, FALSE) ? std::string(buffer) : std::string();
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &items)) || items == nullptr) return std::string();
    const bool found = SHGetPathFromIDListA(items, buffer) != FALSE;
    IMalloc* shellMalloc = nullptr;
    if (SUCCEEDED(SHGetMalloc(&shellMalloc)) && shellMalloc != nullptr) {
        shellMalloc->Free(items);
        shellMalloc->Release();
    }
    return found ? std::string(buffer) : std::string();
}

void AddShellFolders(std::vector<std::string>& out) {
    HMODULE shell = LoadLibraryA("shell32.dll");
    SpecialFolderPath byPath = nullptr;
    if (shell != nullptr) {
        byPath = reinterpret_cast<SpecialFolderPath>(
            reinterpret_cast<void*>(GetProcAddress(shell, "SHGetSpecialFolderPathA")));
    }
    for (int csidl : kShellFolders) AddText(ShellFolder(byPath, csidl), out);
    if (shell != nullptr) FreeLibrary(shell);
}

std::string Expanded(const std::string& text) {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = ExpandEnvironmentStringsA(text.c_str(), buffer, MAX_PATH);
    return length == 0 || length > MAX_PATH ? text : std::string(buffer);
}

// Every text value of the key (expanded), or only the one named.
void AddKeyTexts(HKEY root, const std::string& path, const char* onlyName, std::vector<std::string>& out) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD index = 0;; ++index) {
        char name[256];
        DWORD nameSize = sizeof name;
        BYTE data[MAX_PATH + 1] = {};
        DWORD dataSize = MAX_PATH;
        DWORD type = 0;
        const LONG read = RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize);
        if (read == ERROR_NO_MORE_ITEMS) break;
        if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
        if (onlyName != nullptr && lstrcmpiA(name, onlyName) != 0) continue;
        AddText(Expanded(reinterpret_cast<const char*>(data)), out);
    }
    RegCloseKey(key);
}

std::vector<std::string> Subkeys(HKEY root, const std::string& path) {
    const RegistryKey key(root, path, KEY_READ);
    return key.IsOpen() ? EnumSubkeyNames(key.Handle(), 256) : std::vector<std::string>();
}

// Program Files, Common Files, the profiles folder, every profile, and the
// shell folders of every user whose settings are loaded.
void AddRegistryFolders(std::vector<std::string>& out) {
    AddKeyTexts(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir", out);
    AddKeyTexts(HKEY_LOCAL_MACHINE, kCurrentVersion, "CommonFilesDir", out);
    for (const char* list : kProfileLists) {
        AddKeyTexts(HKEY_LOCAL_MACHINE, list, "ProfilesDirectory", out);
        for (const std::string& sid : Subkeys(HKEY_LOCAL_MACHINE, list)) {
            AddKeyTexts(HKEY_LOCAL_MACHINE, std::string(list) + "\\" + sid, "ProfileImagePath", out);
        }
    }
    AddKeyTexts(HKEY_CURRENT_USER, kShellFoldersKey, nullptr, out);
    AddKeyTexts(HKEY_LOCAL_MACHINE, kShellFoldersKey, nullptr, out);
    for (const std::string& user : Subkeys(HKEY_USERS, "")) {
        AddKeyTexts(HKEY_USERS, user + "\\" + kShellFoldersKey, nullptr, out);
    }
}

std::string CommonFilesFolder() {
    std::vector<std::string> common;
    AddKeyTexts(HKEY_LOCAL_MACHINE, kCurrentVersion, "CommonFilesDir", common);
    return common.empty() ? std::string() : common.front();
}

}  // namespace

SystemRootTexts GatherSystemRoots() {
    SystemRootTexts roots;
    roots.windows = FromBuffer(GetWindowsDirectoryA);
    std::vector<std::string> programFiles;
    AddKeyTexts(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir", programFiles);
    if (!programFiles.empty()) roots.programFiles = programFiles.front();
    roots.commonFiles = CommonFilesFolder();
    return roots;
}

std::vector<std::string> GatherProtectedFolders() {
    std::vector<std::string> out;
    const SystemRootTexts roots = GatherSystemRoots();
    const std::string& windows = roots.windows;
    const std::string system = FromBuffer(GetSystemDirectoryA);
    AddText(windows, out);
    AddText(system, out);
    AddOwnFolders(windows, kWindowsOwnFolders, out);
    AddOwnFolders(system, kSystemOwnFolders, out);
    AddSystemSetFolders(roots, out);
    AddText(TempFolder(), out);
    AddShellFolders(out);
    AddRegistryFolders(out);
    return out;
}

}  // namespace ovrin
