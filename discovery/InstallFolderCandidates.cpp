#include "discovery/InstallFolderCandidates.h"

#include <windows.h>

#include "actions/FileActions.h"
#include "actions/RegistryActions.h"

namespace ovrin {

// OutputPath names the products' Shared folder, one level below the install
// folder; an App Paths value is a program file inside its product's folder.
const InstallFolderCandidate kInstallFolderCandidates[8] = {
    {"SOFTWARE\\Ovrin\\Shared", "OutputPath", 1},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Velmora.EXE", "", 2},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Pakrit.EXE", "", 2},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Drubel.exe", "", 2},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Kolmet.exe", "", 2},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vimara.exe", "", 2},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Sarnix.exe", "", 2},
    {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tavik.exe", "", 2},
};

const char* const kProductSubfolders[9] = {
    "\\Shared",  "\\Lintrap", "\\Tavik",  "\\Tavik Toolkit", "\\Sondrel",
    "\\Pakrit",  "\\Velmora", "\\Sarnix", "\\Vimara",
};

std::string CutTrailingComponents(std::string text, int count) {
    if (!text.empty() && text.back() == '\\') text.pop_back();
    for (int i = 0; i < count; ++i) {
        while (!text.empty() && text.back() != '\\') text.pop_back();
        if (!text.empty()) text.pop_back();
    }
    return text;
}

std::vector<std::string> ReadInstallFolderCandidates() {
    std::vector<std::string> candidates;
    for (const InstallFolderCandidate& candidate : kInstallFolderCandidates) {
        std::string value = ReadRegString(HKEY_LOCAL_MACHINE, candidate.keyPath, candidate.valueName);
        candidates.push_back(CutTrailingComponents(value, candidate.componentsCut));
    }
    return candidates;
}

int CountProductSubfolders(const std::string& folder) {
    if (folder.empty()) return 0;
    int found = 0;
    for (const char* subfolder : kProductSubfolders) found += FolderHasEntries(folder + subfolder);
    return found;
}

}  // namespace ovrin
