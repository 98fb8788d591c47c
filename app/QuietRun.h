// The run of /quiet: the AUTOSTART run ("Clean All", tray application
// closed, every section from 1 in order) with every question answered as
// an administrator who deploys the tool would answer it, and no window
// or message box at any time.
#pragma once

#include "app/CommandLine.h"

namespace ovrin {

// `commandLine` is the quiet start's: an install folder it gives is taken
// as it is. Returns the run's exit code: 2 without the script; 1620 when
// it cannot be read; 3 when no install folder was found or given while a
// product left registry traces, or when the folder given does not exist
// while a registry candidate names one that holds the products, and then
// nothing is changed; 1639 for a /product name the script does not offer;
// with /product only those products run, as if only they were ticked;
// 0 when the machine holds no trace of them at all; 1603 when
// the worker cannot start or is lost; else the finished run's code.
int RunQuietly(const CommandLine& commandLine);

}  // namespace ovrin
