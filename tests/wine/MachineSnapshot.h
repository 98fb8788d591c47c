// A picture of part of the machine, for comparing before and after a run:
// one line per file or folder (path, size, attributes) and per registry key
// and value (path, type, data in hex).
#pragma once

#include <windows.h>

#include <set>
#include <string>

namespace ovrin::test {

using Snapshot = std::set<std::string>;

// Adds every folder and file below `folder` (the folder itself excluded).
void SnapshotFiles(const std::string& folder, Snapshot& out);

// Adds `root`\`path` and every key and value below it, named `label`\...
void SnapshotRegistry(HKEY root, const std::string& path, const std::string& label, Snapshot& out);

// Bytes as lower-case hex digits, as value data stands in a snapshot line.
std::string HexBytes(const std::string& bytes);

// Lines of `a` that `b` lacks, one per line, for failure messages.
std::string Difference(const Snapshot& a, const Snapshot& b);

}  // namespace ovrin::test
