// What is there now, measured without changing anything: files, folder
// trees and registry key trees, opened for reading only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "script/CleanupActions.h"

namespace ovrin::cleanscript {

struct FolderMeasure {
    bool exists = false;
    unsigned long files = 0;
    unsigned long folders = 0;  // below the folder, the folder itself not counted
    unsigned long long bytes = 0;
    std::vector<std::string> heldOpen;  // files another program holds open now
};

// Links (reparse points) are counted as entries but never entered, as the
// tree deletion never enters them.
FolderMeasure MeasureFolder(const std::string& folder);

// False when `path` names no file (a folder is not a file).
bool MeasureFile(const std::string& path, unsigned long long& bytes);

// Whether another program holds the file open now, so that the tool could
// not delete it before the restart: an open that shares nothing fails. The
// handle is closed at once and nothing is read or changed.
bool HeldOpenNow(const std::string& path);

struct KeyMeasure {
    bool exists = false;
    unsigned long subkeys = 0;  // the whole tree below the key
    unsigned long values = 0;   // the key's own and those of the tree below
};

KeyMeasure MeasureKey(HKEY root, const std::string& path);

std::string RootName(RootKey root);

std::string DescribeFolder(const FolderMeasure& m);  // "3 files, 1 folder, 1,234 bytes"
std::string DescribeKey(const KeyMeasure& m);        // "2 subkeys, 5 values"
std::string Bytes(unsigned long long bytes);         // "1,234 bytes"
std::string Plural(unsigned long long n, const char* one, const char* many);  // "1 key", "2 keys"

}  // namespace ovrin::cleanscript
