// A system error as a log shows it: its number, which an administrator
// looks up, and the system's own words for it, which a reader understands
// without. Both once, in one text.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

// "error 32: The process cannot access the file because it is being used
// by another process."; "error N" alone when the system has no text.
std::string ErrorText(DWORD error);

}  // namespace ovrin
