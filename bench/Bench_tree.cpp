// Case 1, folder tree removal. The tree is made from Linux by run-bench.py
// (the same tree for every side); this program removes it one way and
// reports the time.
//   bench_tree tool FOLDER        a FILEKILLFOLDER section, RunSection timed
//   bench_tree rd FOLDER          cmd /c rd /s /q, the whole process timed
//   bench_tree resetall FOLDER    the same walk as the tool's, but with the
//                                 attribute reset for every file, as it was
//                                 before the reset was skipped for files that
//                                 need none: the gain of that change
//   bench_tree exactcase FOLDER   DeleteFolderTree called with FOLDER as
//                                 given, not upper-cased as the script's
//                                 tokens are: what the case costs under Wine
//   bench_tree floor FOLDER       the floor inside Wine: from a list made
//                                 beforehand (not timed), DeleteFileA on
//                                 every file (SetFileAttributesA first on
//                                 those listed read-only, which DeleteFileA
//                                 cannot delete) and RemoveDirectoryA on
//                                 every folder, children first; FOLDER is
//                                 upper-cased as the tool's is
//   bench_tree floorlook FOLDER   the floor with the one look Wine needs
//                                 before a file may be deleted, made the
//                                 cheapest way by path: per file one open
//                                 for deletion, its final name asked, the
//                                 reset on the same handle when listed
//                                 read-only, the deletion marked, closed;
//                                 RemoveDirectoryA on every folder
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actions/FileActions.h"
#include "actions/NtFileCalls.h"
#include "bench/BenchClock.h"
#include "bench/BenchScript.h"
#include "script/ScriptText.h"

using namespace ovrin_bench;

namespace {

std::string GoneField(const std::string& folder) {
    return GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES ? "gone=1" : "gone=0";
}

int RunTool(const std::string& folder) {
    auto script = ParseScriptText(std::string(kBaseSection) + "-Bench\nFILEKILLFOLDER \"" + folder + "\"\n");
    if (!script || script->GetSectionCount() != 2) return 2;
    return TimeInProcess([&] { script->RunSection(1, ovrin::Execute); }, [&] { return GoneField(folder); });
}

int RunRd(const std::string& folder) {
    return TimeChild("cmd.exe /c rd /s /q \"" + folder + "\"", [&] { return GoneField(folder); });
}

// The tool's walk (subfolders first, then files, then the folder), with
// SetFileAttributesA before every DeleteFileA. No prompt: the bench tree
// has no locked files.
void DeleteTreeResetAll(const std::string& folder) {
    std::vector<std::string> subfolders;
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((folder + "\\*.*").c_str(), &found);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            if (!std::strcmp(found.cFileName, ".") || !std::strcmp(found.cFileName, "..")) continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                subfolders.push_back(found.cFileName);
            } else {
                files.push_back(found.cFileName);
            }
        } while (FindNextFileA(listing, &found));
        FindClose(listing);
    }
    for (const std::string& name : subfolders) DeleteTreeResetAll(folder + "\\" + name);
    for (const std::string& name : files) {
        const std::string path = folder + "\\" + name;
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
    RemoveDirectoryA(folder.c_str());
}

int RunResetAll(const std::string& folder) {
    // Upper-cased like a script token, so only the reset differs.
    const std::string upper = ovrin::UpperCopy(folder);
    return TimeInProcess([&] { DeleteTreeResetAll(upper); }, [&] { return GoneField(folder); });
}

struct FloorStep {
    std::string path;
    bool isFolder;
    bool readOnly;
};

// The tree's entries in the order the tool's walk removes them.
void ListFloorSteps(const std::string& folder, std::vector<FloorStep>& steps) {
    std::vector<FloorStep> files;
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((folder + "\\*.*").c_str(), &found);
    if (listing != INVALID_HANDLE_VALUE) {
        do {
            if (!std::strcmp(found.cFileName, ".") || !std::strcmp(found.cFileName, "..")) continue;
            const std::string path = folder + "\\" + found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                ListFloorSteps(path, steps);
            } else {
                files.push_back(FloorStep{path, false, (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0});
            }
        } while (FindNextFileA(listing, &found));
        FindClose(listing);
    }
    steps.insert(steps.end(), files.begin(), files.end());
    steps.push_back(FloorStep{folder, true, false});
}

void DeleteBare(const FloorStep& step) {
    if (step.readOnly) SetFileAttributesA(step.path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(step.path.c_str());
}

void DeleteLookingFirst(const FloorStep& step) {
    const DWORD access = DELETE | SYNCHRONIZE | (step.readOnly ? FILE_WRITE_ATTRIBUTES : 0);
    HANDLE file = CreateFileA(step.path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    if (!ovrin::NtObjectName(file).empty() && (!step.readOnly || ovrin::ResetAttributesOf(file))) {
        ovrin::MarkForDeletion(file);
    }
    CloseHandle(file);
}

// The tree removed from its list, each file by `deleteFile`.
int RunFromList(const std::string& folder, void (*deleteFile)(const FloorStep&)) {
    std::vector<FloorStep> steps;
    ListFloorSteps(ovrin::UpperCopy(folder), steps);
    return TimeInProcess(
        [&] {
            for (const FloorStep& step : steps) {
                if (step.isFolder) {
                    RemoveDirectoryA(step.path.c_str());
                } else {
                    deleteFile(step);
                }
            }
        },
        [&] { return GoneField(folder); });
}

int RunExactCase(const std::string& folder) {
    return TimeInProcess([&] { ovrin::DeleteFolderTree(folder); }, [&] { return GoneField(folder); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_tree tool|rd|resetall|exactcase|floor|floorlook FOLDER\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "tool") return RunTool(argv[2]);
    if (mode == "rd") return RunRd(argv[2]);
    if (mode == "resetall") return RunResetAll(argv[2]);
    if (mode == "exactcase") return RunExactCase(argv[2]);
    if (mode == "floor") return RunFromList(argv[2], DeleteBare);
    if (mode == "floorlook") return RunFromList(argv[2], DeleteLookingFirst);
    return 2;
}
