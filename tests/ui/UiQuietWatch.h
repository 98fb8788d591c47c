// Watching a quiet start of the real program from outside: how many of
// its windows ever showed, its exit code, and the text of the files it
// wrote.
#pragma once

#include <windows.h>

#include <string>

#include "tests/ui/robot/ToolProcess.h"

namespace uitest {

int VisibleWindowsOf(DWORD pid);

// The tool's exit code, and how many windows of it were seen at most
// while it ran: looked for again and again until it ends.
struct Watched {
    DWORD exitCode = STILL_ACTIVE;
    int mostWindows = 0;
};

Watched WatchUntilExit(robot::ToolProcess& tool);

// The file's bytes; empty when it cannot be read.
std::string ReadFileText(const std::string& path);

}  // namespace uitest
