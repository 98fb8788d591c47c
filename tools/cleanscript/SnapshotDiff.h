// What one snapshot holds that another did not, what changed and what went,
// compared by path without regard to letter case. Places of the noise list
// are kept apart; so are the keys of SOFTWARE\Classes of the machine and of
// the user when both snapshots walked HKEY_CLASSES_ROOT, which shows them
// once more.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "tools/cleanscript/Snapshot.h"

namespace ovrin::cleanscript {

struct ChangedValue {
    const ValueItem* before;
    const ValueItem* after;
};

struct ChangedFile {
    const FileItem* before;
    const FileItem* after;
};

struct NoiseSeen {
    std::string item;  // "+ path", "- path" or "~ path"
    const char* why;
};

struct SnapshotDiff {
    std::vector<const FileItem*> newFiles;  // folders, files and links, parents first
    std::vector<ChangedFile> changedFiles;  // files only: size or time differ
    std::vector<const FileItem*> removedFiles;  // the topmost of what went
    std::vector<const KeyItem*> newKeys;        // parents first
    std::vector<const KeyItem*> removedKeys;    // the topmost of what went
    std::vector<const ValueItem*> newValues;
    std::vector<ChangedValue> changedValues;
    std::vector<const ValueItem*> removedValues;  // of keys that stayed
    std::vector<NoiseSeen> noise;
};

SnapshotDiff DiffSnapshots(const Snapshot& before, const Snapshot& after);

// "C:\A\B" gives "C:\A"; a text without a backslash gives "".
std::string ParentPath(const std::string& path);
// `path` is `folder` or lies below it; letter case aside.
bool PathWithin(const std::string& path, const std::string& folder);
// `a` sorts before `b`, letter case of ASCII aside; a parent before what it holds.
bool LessByUpperPath(const std::string& a, const std::string& b);
// A value's key path and name, upper-cased: its identity.
std::string ValueIdentity(const ValueItem& value);
// A value's type and data as a snapshot line writes them, tabs as blanks.
std::string DescribeValueData(const ValueItem& value);

}  // namespace ovrin::cleanscript
