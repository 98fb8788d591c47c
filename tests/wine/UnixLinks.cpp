#include "tests/wine/UnixLinks.h"

#include <windows.h>

#include <vector>

#include "tests/wine/WineTestSupport.h"

namespace ovrin::test {

namespace {

const int kWaitMs = 5000;

using ToUnixName = char*(CDECL*)(LPCWSTR);

// Wine starts a Linux program given by its path in Wine's Unix namespace
// (the test prefixes have no drive for the host's root). No Windows process
// stands for it, and Wine 8.0 reports success without setting the handles
// it returns: they hold whatever its stack held, often the value of a live
// handle of this process. So they are never closed (closing them once closed
// this program's standard output), and the thread is asked for suspended,
// so that Wine does not resume whatever thread that stale value names.
// Nothing can be waited on: callers wait for the effect instead.
bool RunLinuxProgram(const std::string& program, const std::string& arguments) {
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
    return CreateProcessA(image.c_str(), buffer.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                          nullptr, &startup, &process) != FALSE;
}

// Whether `path` is absolute and has no "." or ".." component: the folders
// of a Linux path may be links (the prefix's "c:" is one), so ".." is not
// read as text, it is refused.
bool IsPlainUnixPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    for (std::size_t start = 1; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// The prefix's folder on the Linux side, with its slash, from C:'s Unix
// path (".../dosdevices/c:/"); empty when Wine does not say.
std::string PrefixUnixFolder() {
    const std::string drive = UnixPath("C:\\");
    const std::string tail = "dosdevices/c:/";
    if (!IsPlainUnixPath(drive) || drive.size() <= tail.size() ||
        drive.compare(drive.size() - tail.size(), tail.size(), tail) != 0) {
        return std::string();
    }
    return drive.substr(0, drive.size() - tail.size());
}

// The Linux programs below run through \\?\unix\, which the prefix's
// missing drive for the host's root does not confine: each path they are
// given, a link's target too, must lie inside the prefix, and hold no
// quote that would end its argument early. Links made inside the prefix
// lead only inside it, so a plain path below the prefix stays there.
bool InsidePrefix(const std::string& path) {
    const std::string prefix = PrefixUnixFolder();
    return !prefix.empty() && IsPlainUnixPath(path) && path.find('"') == std::string::npos &&
           path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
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
    // The prefix's own folder may be a target too: a drive letter for the
    // folder above C:'s root.
    const bool prefixItself = !PrefixUnixFolder().empty() && targetUnixPath + "/" == PrefixUnixFolder();
    if (!InsidePrefix(linkUnixPath) || !(InsidePrefix(targetUnixPath) || prefixItself)) return false;
    if (!RunLinuxProgram("/bin/ln", "-s \"" + targetUnixPath + "\" \"" + linkUnixPath + "\"")) return false;
    return WaitForPresence(linkWindowsPath, true);
}

bool RemoveUnixLink(const std::string& linkUnixPath, const std::string& linkWindowsPath) {
    if (!InsidePrefix(linkUnixPath)) return false;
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

// Runs `program` on the Unix path of `unixName` inside `parent` and waits
// until the parent lists one more entry.
bool MakeUnixEntry(const char* program, const std::string& parent, const std::string& unixName) {
    const std::string entry = UnixPath(parent) + "/" + unixName;
    const bool oneName = unixName.find('/') == std::string::npos && unixName != "." && unixName != "..";
    if (!oneName || !InsidePrefix(entry)) return false;
    const int before = EntryCount(parent);
    if (!RunLinuxProgram(program, "\"" + entry + "\"")) return false;
    for (int waited = 0; waited < kWaitMs; waited += 10) {
        if (EntryCount(parent) > before) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

bool MakeUnixFolder(const std::string& parent, const std::string& unixName) {
    return MakeUnixEntry("/bin/mkdir", parent, unixName);
}

bool MakeUnixFile(const std::string& parent, const std::string& unixName) {
    return MakeUnixEntry("/usr/bin/touch", parent, unixName);
}

bool RemoveUnixEntry(const std::string& parent, const std::string& unixName) {
    const std::string entry = UnixPath(parent) + "/" + unixName;
    const bool oneName = unixName.find('/') == std::string::npos && unixName != "." && unixName != "..";
    if (!oneName || !InsidePrefix(entry)) return false;
    const int before = EntryCount(parent);
    if (!RunLinuxProgram("/bin/rm", "-rf \"" + entry + "\"")) return false;
    for (int waited = 0; waited < kWaitMs; waited += 10) {
        if (EntryCount(parent) < before) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace ovrin::test
