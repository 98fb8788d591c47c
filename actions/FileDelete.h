// Deleting one file while the system is short of file handles.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

using DeleteFileFunction = BOOL(WINAPI*)(LPCSTR path);

// Calls `deleteFile` (DeleteFileA in the program) on `path`, again after a
// short pause while it fails with ERROR_TOO_MANY_OPEN_FILES, a bounded
// number of times. Returns 0 once deleted, else the last error code.
DWORD DeleteFileRetryingShortage(const std::string& path, DeleteFileFunction deleteFile);

// How often and how far apart DeleteFileRetryingShortage tries.
const int kShortageAttempts = 10;
const DWORD kShortagePauseMs = 50;

}  // namespace ovrin
