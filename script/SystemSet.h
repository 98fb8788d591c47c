// The system's own set: the folders, files, registry keys and values a
// freshly installed Windows holds, taken from fresh systems of every
// version (tools/inventory) rather than from memory. No command removes
// them: a folder of the set, or one that holds one, is never removed or
// emptied; a file of the set is never deleted or renamed; a key of the
// set, or one that holds one, is never deleted; a value of the set is
// never deleted. What a product adds inside them is not in the set and
// still goes. The program, `check`, `plan` and `draft` all ask here.
#pragma once

#include <string>
#include <vector>

namespace ovrin {

// The folders the set's paths are relative to.
enum class SystemRoot { Windows, ProgramFiles, CommonFiles };

// The registry hive a key lies in: the machine's, or a user's.
enum class SystemHive { Machine, User };

// The folders the set's roots are on one machine, upper-cased, full, no
// trailing backslash; empty where the machine names none.
struct SystemRootTexts {
    std::string windows, programFiles, commonFiles;
};

// The root `upperPath` (full, upper-cased) lies in, the innermost where
// one lies in another, with the path below it ("" for the root itself);
// false for a path in none.
bool SplitSystemPath(const std::string& upperPath, const SystemRootTexts& roots, SystemRoot& root,
                     std::string& relative);

// `relative` upper-cased, below the root, without a leading or trailing
// backslash. True for a folder of the set and for one that holds one.
bool HoldsSystemFolder(SystemRoot root, const std::string& relative);
bool IsSystemFile(SystemRoot root, const std::string& relative);

// The folders of the set below `root`, upper-cased, relative, sorted.
std::vector<std::string> SystemFolders(SystemRoot root);

// Every entry of one kind as the set holds it, sorted: folders and files
// as "W\SYSTEM32\DRIVERS" (W, P, M for the Windows folder, Program Files
// and Common Files), keys as "HKLM\..." or "HKCU\...", values as their
// key, a byte 1 and their name.
enum class SystemEntryKind { Folder, File, Key, Value };
std::vector<std::string> SystemEntries(SystemEntryKind kind);

// `path` upper-cased, from the hive's top, no leading or trailing
// backslash; any ControlSetNNN counts as CurrentControlSet. True for a key
// of the set and for one that holds one.
bool HoldsSystemKey(SystemHive hive, const std::string& path);
bool IsSystemValue(SystemHive hive, const std::string& keyPath, const std::string& upperName);

// How many entries of each kind the set holds, and the bytes it takes.
struct SystemSetSize {
    unsigned folders, files, keys, values, bytes;
};
SystemSetSize SystemSetSizes();

}  // namespace ovrin
