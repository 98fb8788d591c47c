// The two ways the system deletes at the next restart what could not go
// now (GuardedFileSystem.h).
#include <windows.h>

#include "actions/GuardedFileSystem.h"
#include "actions/WininitFile.h"

namespace ovrin {

bool ScheduleDeletionAt(const CheckedPath& path, MoveFileExFunction moveFileEx) {
    return moveFileEx(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
}

namespace {

std::string WininitPath() {
    char folder[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    std::string path(folder, length);
    if (path.back() != '\\') path += '\\';
    return path + "WININIT.INI";
}

}  // namespace

// WININIT runs in real mode before Windows starts: it knows 8.3 names only.
// WritePrivateProfileStringA would replace an earlier NUL= line, and the
// profile calls rewrite a whole section without its comments and bare
// lines, so the lines are added to the file's text.
std::vector<std::string> ScheduleDeletionInWininit(const std::vector<CheckedPath>& files) {
    const std::string ini = WininitPath();
    if (ini.empty()) return {};
    std::vector<std::string> lines;
    std::vector<std::string> added;
    for (const CheckedPath& file : files) {
        char shortPath[MAX_PATH + 1] = {};
        const DWORD length = GetShortPathNameA(file.c_str(), shortPath, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) continue;
        lines.push_back("NUL=" + std::string(shortPath, length));
        added.push_back(file.Text());
    }
    if (added.empty() || !AddRenameLines(ini, lines)) return {};
    return added;
}

}  // namespace ovrin
