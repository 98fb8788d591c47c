// The sign of the system's own that Windows itself gives: a file it
// guards (Windows File Protection on 2000 and XP, TrustedInstaller's
// ownership from Vista on). A real Windows folder holds far more of its
// own than any inventory made elsewhere, and such a file is never a
// product's to take; a tree that holds one is not the product's alone.
#pragma once

#include <string>

namespace ovrin {

// Whether the platform gives the sign at all; without it nothing is asked.
bool WindowsGuardsFiles();

// Whether Windows guards `file`; false where the platform gives no sign
// or the file cannot be asked about.
bool WindowsGuardsFile(const std::string& file);

// The first file in the tree at `folder` Windows guards (TreeFileSearch.h);
// empty for none, and at once where the platform gives no sign.
std::string FirstWindowsGuardedFileIn(const std::string& folder);

}  // namespace ovrin
