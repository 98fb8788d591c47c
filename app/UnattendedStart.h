// What a start without windows (/quiet, /detect) makes sure of before it
// reads the script: that the script is there and readable, and that an
// install folder the command line gives is not a mistyped one.
#pragma once

#include "app/CommandLine.h"

namespace ovrin {

// 0 when the start may go on; else its exit code (2, 1620 or 3), with the
// reason logged. `unchanged` ends the line for a missing script: what
// this kind of start did not do ("nothing was changed").
int CheckUnattendedStart(const CommandLine& commandLine, const char* unchanged);

}  // namespace ovrin
