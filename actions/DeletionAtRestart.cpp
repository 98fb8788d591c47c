// The two ways the system deletes at the next restart what could not go
// now (GuardedFileSystem.h).
#include <windows.h>

#include <set>

#include "actions/GuardedFileSystem.h"
#include "actions/WininitFile.h"
#include "script/ScriptText.h"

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

// The NUL= lines of the [rename] section already there, upper-cased.
std::set<std::string> WininitDeletions(const std::string& ini) {
    std::vector<char> section(32768, '\0');
    const DWORD length =
        GetPrivateProfileSectionA("rename", section.data(), static_cast<DWORD>(section.size()), ini.c_str());
    std::set<std::string> lines;
    for (std::size_t pos = 0; pos < length && section[pos] != '\0';) {
        const std::string line(section.data() + pos);
        lines.insert(UpperCopy(line));
        pos += line.size() + 1;
    }
    return lines;
}

}  // namespace

// WININIT runs in real mode before Windows starts: it knows 8.3 names only.
// WritePrivateProfileStringA would replace an earlier NUL= line, and the
// profile calls rewrite a whole section without its comments and bare
// lines, so the lines are added to the file's text. A line that is there
// already (an earlier run) is not added again; its file is returned all
// the same, since the restart deletes it.
std::vector<std::string> ScheduleDeletionInWininit(const std::vector<CheckedPath>& files) {
    const std::string ini = WininitPath();
    if (ini.empty()) return {};
    const std::set<std::string> there = WininitDeletions(ini);
    std::vector<std::string> lines;
    std::vector<std::string> added;
    std::vector<std::string> scheduled;
    for (const CheckedPath& file : files) {
        char shortPath[MAX_PATH + 1] = {};
        const DWORD length = GetShortPathNameA(file.c_str(), shortPath, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) continue;
        const std::string line = "NUL=" + std::string(shortPath, length);
        if (there.count(UpperCopy(line)) != 0) {
            scheduled.push_back(file.Text());
            continue;
        }
        lines.push_back(line);
        added.push_back(file.Text());
    }
    if (!added.empty() && AddRenameLines(ini, lines)) scheduled.insert(scheduled.end(), added.begin(), added.end());
    return scheduled;
}

}  // namespace ovrin
