// What `cleanscript snapshot` records of a machine: the folders the
// placeholders stand for, every file, folder and link below the folders it
// walked, every key and value below the keys it walked. Links (reparse
// points, registry link keys) are recorded as themselves and never entered.
// The text form is docs/snapshot-format.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovrin::cleanscript {

// Version 2 added the candidates' sources (AK) and the protected folders
// (PF); a version 1 snapshot reads as one without them.
constexpr int kSnapshotVersion = 2;
constexpr int kOldestSnapshotVersion = 1;

enum class FileKind { Folder, File, Link };

struct FileItem {
    FileKind kind = FileKind::File;
    std::string path;  // full path as the system spells it
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;       // files only
    std::uint64_t writeTime = 0;  // FILETIME as one number
};

struct KeyItem {
    std::string path;  // root name, a backslash, the path below it
    bool link = false;
};

struct ValueItem {
    std::string key;   // as KeyItem::path
    std::string name;  // empty: the key's default value
    std::uint32_t type = 0;
    std::string data;  // the bytes as stored
};

// Where the tool reads one install-folder candidate: a value under
// HKEY_LOCAL_MACHINE and how many trailing components lead to the folder.
struct CandidateSource {
    std::string key;  // written from its root's name
    std::string value;
    int cut = 0;
};

struct Snapshot {
    std::string windowsFolder;   // @W
    std::string programsFolder;  // @C: the machine's, or the user's where there is none
    std::string userProgramsFolder;
    std::string programFilesFolder;
    std::string commonFilesFolder;
    std::vector<std::string> installFolderCandidates;  // cut, in the tool's order
    std::string installFolder;  // @A: the first candidate the tool would accept; empty if none
    std::vector<CandidateSource> candidateSources;  // in the tool's order
    // The folders the tool protects on this machine (not those above
    // them), as it computes them: a draft never names one for removal.
    std::vector<std::string> protectedFolders;
    std::vector<std::string> fileRoots;
    std::vector<std::string> keyRoots;
    // Keys recorded as themselves, their trees not walked: the classes of
    // the machine and of the user, which HKEY_CLASSES_ROOT shows.
    std::vector<std::string> keysSeenElsewhere;
    // Folders that could not be listed and keys that could not be read: what
    // lies in them is not known, so nothing found there later counts as new.
    std::vector<std::string> unread;
    std::vector<FileItem> files;
    std::vector<KeyItem> keys;
    std::vector<ValueItem> values;
};

std::string WriteSnapshotText(const Snapshot& snapshot);
// False, with the line and reason in `error`, for a text that is not a
// snapshot of a version this build reads.
bool ReadSnapshotText(const std::string& text, Snapshot& snapshot, std::string& error);

// Windows only: walks this machine, `extraRoots` (folders, or keys written
// from their root name) besides the usual ones. Elsewhere returns false.
bool TakeSnapshot(const std::vector<std::string>& extraRoots, Snapshot& snapshot,
                  std::string& error);

// The entries of a REG_MULTI_SZ value up to its first empty one; false when
// the data is not a well-formed list (no terminating zero).
bool SplitMultiString(const std::string& data, std::vector<std::string>& entries);

}  // namespace ovrin::cleanscript
