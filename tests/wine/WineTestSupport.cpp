/*
 * Gives the Wine tests their surroundings: scratch folders and a working directory undone at scope
 * end, whole-file reads and writes, process starts, and registry and privilege settings. A scratch
 * folder is cleared through RemoveTree both before use and at its end. The file and folder helpers
 * mostly pass over failures in silence, so a test must check the effect it relies on. SetText and
 * SetPrivilege report through GoogleTest instead, but a failed ASSERT there leaves only the
 * helper, and the calling test runs on.
 */
#include "tests/wine/WineTestSupport.h"

#include <vector>

#include <gtest/gtest.h>

#include "script/TranscodeScriptFile.h"

namespace ovrin::test {

std::string BinFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text = path;
    return text.substr(0, text.find_last_of('\\'));
}

ScratchFolder::ScratchFolder(const std::string& name) {
    CreateDirectoryA("C:\\ovrin-tests", nullptr);
    // The process id keeps runs apart and the serial keeps folders of one run apart: "unix-links"
    // in process 312 may become "unix-links-312-1".
    static int serial = 0;
    path_ = "C:\\ovrin-tests\\" + name + "-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++serial);
    // Process ids come round again, so an earlier run may have left a folder of this name.
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

WorkingDirectory::WorkingDirectory(const std::string& folder) {
    char buffer[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buffer);
    previous_ = buffer;
    SetCurrentDirectoryA(folder.c_str());
}

WorkingDirectory::~WorkingDirectory() { SetCurrentDirectoryA(previous_.c_str()); }

void WriteBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// The transcoder works from handle to handle, so the text passes through a ".plain" file beside
// the target. That file is opened without sharing and can be deleted only once its handle is
// closed.
void WriteScrambled(const std::string& path, const std::string& text) {
    const std::string plain = path + ".plain";
    WriteBytes(plain, text);
    HANDLE source = CreateFileA(plain.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE target = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    TranscodeScriptFile(source, target, false);
    CloseHandle(source);
    CloseHandle(target);
    DeleteFileA(plain.c_str());
}

// An empty result stands for an empty file and for one that cannot be opened, such as one still
// open for writing.
std::string ReadBytes(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// By the names as the system holds them, so that a name the code page
// cannot spell goes too; links are passed over, never entered.
void RemoveTreeWide(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring child = path + L"\\" + name;
            // A link left in place keeps its folder from being empty, so RemoveDirectoryW then
            // leaves that folder and those above it.
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTreeWide(child);
            } else {
                // DeleteFileW refuses a read-only file.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(find, &entry));
        // Closed before the folder is removed, since an open listing can keep it in place.
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

void RemoveTree(const std::string& path) {
    const int size = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    // The size counts the ending null, so 1 means an empty path and 0 a failed conversion. Going
    // on with an empty path would list "\*", the root of the current drive.
    if (size <= 1) return;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], size);
    // Drops the null: "C:\a" gives size 5 and keeps 4 characters. Left in, it would cut off the
    // "\*" appended later.
    wide.resize(static_cast<std::size_t>(size - 1));
    RemoveTreeWide(wide);
}

HANDLE StartProcess(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return nullptr;
    }
    // The caller owns the process handle and must close it; nullptr means that nothing started.
    CloseHandle(process.hThread);
    return process.hProcess;
}

bool WaitForFile(const std::string& path, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (PathExists(path)) return true;
        Sleep(10);
    }
    // One last look after the final sleep; with a wait of 0 it is the only one.
    return PathExists(path);
}

void SetText(HKEY root, const std::string& path, const char* name, const std::string& text) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &key, nullptr))
        << path;
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

void SetPrivilege(const char* name, bool on) {
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
    TOKEN_PRIVILEGES wanted = {};
    wanted.PrivilegeCount = 1;
    ASSERT_TRUE(LookupPrivilegeValueA(nullptr, name, &wanted.Privileges[0].Luid));
    // Zero disables the privilege but leaves it in the token, so a later call can enable it again.
    wanted.Privileges[0].Attributes = on ? SE_PRIVILEGE_ENABLED : 0;
    EXPECT_TRUE(AdjustTokenPrivileges(token, FALSE, &wanted, 0, nullptr, nullptr));
    CloseHandle(token);
}

}  // namespace ovrin::test
