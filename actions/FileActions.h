// File-system actions and probes on the Windows API.
#pragma once

#include <string>

namespace ovrin {

void DeleteFolderTree(const std::string& folder);
void DeleteFolderIfEmpty(const std::string& folder);
void DeleteFileInFolder(const std::string& folder, const std::string& name);
void RenameFileInFolder(const std::string& folder, const std::string& currentName,
                        const std::string& newName);
int FolderHasEntries(const std::string& folder);
int FolderHasFile(const std::string& folder, const std::string& name);

// The program's own look for its script in the working directory; the
// probes above take absolute paths only.
int WorkingFolderHasFile(const std::string& name);

}  // namespace ovrin
