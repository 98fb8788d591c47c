// What the draft needs to know of a program or library file, read from its
// bytes on any platform: whether it exports an entry by name (a driver
// library's "RemoveDevice") and whether it holds a version resource (what
// GETVERSION reads). Every offset is checked against the bytes: a damaged
// or hostile file gives false, never a read beyond it.
#pragma once

#include <string>

namespace ovrin::cleanscript {

bool PeExportsName(const std::string& image, const std::string& name);
bool PeHasVersionResource(const std::string& image);

}  // namespace ovrin::cleanscript
