// Drives the shell's folder browser (SHBrowseForFolder) of another process.
// Tree items carry their text in the owner's memory, so the robot reads it
// through a buffer it places in that process (VirtualAllocEx) and lets the
// tree view fill with TVM_GETITEMA.
#pragma once

#include <windows.h>

#include <string>

namespace robot {

struct FolderBrowserSeen {
    HWND hwnd = nullptr;
    std::string title;  // the text the program gave as the browser's title
};

// The browser window of process `pid`, waited for.
FolderBrowserSeen WaitForFolderBrowser(DWORD pid);

// Selects `path` ("C:\a\b") in the browser's tree, expanding as it goes;
// false when some part of the path is not found.
bool SelectFolder(HANDLE process, const FolderBrowserSeen& browser, const std::string& path);

}  // namespace robot
