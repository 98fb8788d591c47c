// Deleting one checked file: while the system is short of file handles,
// and deciding whether asking the user to close programs can help.
#pragma once

#include <windows.h>

#include <functional>

#include "actions/CheckedPath.h"

namespace ovrin {

using DeleteFileFunction = std::function<bool(const CheckedPath& file)>;

// Calls `deleteFile` (DeleteFileAt in the program) on `file`, again after
// a short pause while it fails with ERROR_TOO_MANY_OPEN_FILES, a bounded
// number of times. Returns 0 once deleted, else the last error code.
DWORD DeleteFileRetryingShortage(const CheckedPath& file, const DeleteFileFunction& deleteFile);

// How often and how far apart DeleteFileRetryingShortage tries.
const int kShortageAttempts = 10;
const DWORD kShortagePauseMs = 50;

// The file is gone already (or its folder is): nothing to ask, nothing left.
bool IsAlreadyGone(DWORD error);

// Whether closing a program may let a failed deletion succeed: a sharing
// or lock violation, a file mapped by a running program, or access denied
// on a file that is not read-only (a running program image, a handle
// opened without delete sharing). Anything else cannot be cured so.
bool ClosingProgramsCanCure(DWORD error, const CheckedPath& file);

// Whether two paths of one folder reach one file: its own name in another
// case, or its short name. False when either finds no file.
bool NameTheSameFile(const CheckedPath& a, const CheckedPath& b);

}  // namespace ovrin
