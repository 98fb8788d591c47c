// The machine walk of `cleanscript snapshot`. It only reads: folders are
// listed with FindFirstFileA, keys opened for reading. Entries are recorded
// in name order (upper-cased), so that two snapshots of a machine compare
// line by line. A reparse point or registry link is recorded as itself and
// never entered: what lies behind it belongs to another place.
#include <windows.h>

#include <algorithm>

#include "actions/ProtectedFolder.h"
#include "actions/RegistryLinks.h"
#include "actions/RootKeyHandle.h"
#include "discovery/InstallFolderCandidates.h"
#include "script/CommandTable.h"
#include "script/ScriptText.h"
#include "script/SystemFoldersWin32.h"
#include "tools/cleanscript/Snapshot.h"
#include "tools/cleanscript/SnapshotDiff.h"

namespace ovrin::cleanscript {

namespace {

// Each class is recorded once, as HKEY_CLASSES_ROOT shows it, which is how
// a script names it; walking the machine's and the user's classes as well
// would double the walk's largest part.
const char* const kClassesSeenThroughRoot[] = {
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes",
    "HKEY_CURRENT_USER\\Software\\Classes",
};

// The registry parts covered by each snapshot; extra roots come on top. Each entry must begin with
// a root name that LookUpRootKey accepts, or KeyWalk passes over it without a note.
const char* const kKeyRoots[] = {
    "HKEY_LOCAL_MACHINE\\SOFTWARE",
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services",
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class",
    "HKEY_CURRENT_USER\\Software",
    "HKEY_CLASSES_ROOT",
};

std::string CurrentVersionText(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS) {
        return std::string();
    }
    char buffer[MAX_PATH + 1] = {};
    // One byte less than the buffer holds. The buffer starts zeroed, so the text ends in a NUL
    // even if the stored value has none. A longer value makes the query fail and gives an empty
    // string.
    DWORD size = MAX_PATH;
    DWORD type = 0;
    const LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? std::string(buffer) : std::string();
}

std::uint64_t TimeNumber(const FILETIME& time) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 2 give 4294967298.
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool LessByUpperName(const std::pair<std::string, std::size_t>& a, const std::pair<std::string, std::size_t>& b) {
    return a.first < b.first;
}

// The indexes of `names` in upper-cased name order.
template <typename Item, typename NameOf>
std::vector<std::size_t> NameOrder(const std::vector<Item>& items, NameOf nameOf) {
    // Names are upper-cased once per item and not at each comparison. Sorting pairs of name and
    // index leaves the items where they are, which spares moving large find records.
    std::vector<std::pair<std::string, std::size_t>> keyed;
    keyed.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) keyed.emplace_back(UpperCopy(nameOf(items[i])), i);
    std::sort(keyed.begin(), keyed.end(), LessByUpperName);
    std::vector<std::size_t> order;
    order.reserve(keyed.size());
    for (const auto& entry : keyed) order.push_back(entry.second);
    return order;
}

// Records a folder tree into the caller's vectors, which it holds by reference. A folder is
// recorded before its contents, and the search for removed trees in the diff relies on that order.
class FolderWalk {
public:
    FolderWalk(std::vector<FileItem>& out, std::vector<std::string>& unread) : out_(out), unread_(unread) {}

    // FindFirstFileA on the folder itself gives its own entry (Windows 95 has
    // no GetFileAttributesExA); a drive root has no entry, only attributes.
    void Root(const std::string& folder) {
        // Zeroed, so that a drive root, for which only the attributes are filled in below, is
        // recorded with a time of 0.
        WIN32_FIND_DATAA data = {};
        const HANDLE find = FindFirstFileA(folder.c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            FindClose(find);
        } else {
            data.dwFileAttributes = GetFileAttributesA(folder.c_str());
            // A root that does not exist is passed over without an entry in the unread list; a
            // root that is not a folder is treated the same way below.
            if (data.dwFileAttributes == INVALID_FILE_ATTRIBUTES) return;
        }
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return;
        const bool link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        out_.push_back(FileItem{link ? FileKind::Link : FileKind::Folder, folder, data.dwFileAttributes, 0,
                                TimeNumber(data.ftLastWriteTime)});
        if (!link) Walk(folder);
    }

private:
    void Walk(const std::string& folder) {
        // The listing is read to its end and the search handle closed before any subfolder is
        // entered. This allows sorting by name and keeps a deep tree from holding a handle open
        // for each level.
        std::vector<WIN32_FIND_DATAA> entries;
        WIN32_FIND_DATAA data;
        const HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) {
            unread_.push_back(folder);  // even an empty folder lists "." and ".."
            return;
        }
        do {
            const std::string name = data.cFileName;
            if (name != "." && name != "..") entries.push_back(data);
        } while (FindNextFileA(find, &data));
        FindClose(find);
        const auto nameOf = [](const WIN32_FIND_DATAA& entry) { return std::string(entry.cFileName); };
        for (const std::size_t i : NameOrder(entries, nameOf)) {
            const WIN32_FIND_DATAA& entry = entries[i];
            const std::string path = folder + "\\" + entry.cFileName;
            FileItem item{FileKind::File, path, entry.dwFileAttributes, 0, TimeNumber(entry.ftLastWriteTime)};
            // Tested before the folder attribute, because a junction carries both. Taken as a
            // folder it would be entered, and one that points to a folder above it would send the
            // walk round in circles.
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
                item.kind = FileKind::Link;
            } else if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                item.kind = FileKind::Folder;
            } else {
                item.size = (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
            }
            out_.push_back(item);
            if (item.kind == FileKind::Folder) Walk(path);
        }
    }

    std::vector<FileItem>& out_;
    std::vector<std::string>& unread_;
};

// Records keys and values below each root into the caller's vectors, each key ahead of its
// subkeys. Root resolves the root name and opens the key; Walk then goes down from an open key,
// and whoever opened a key closes it.
class KeyWalk {
public:
    KeyWalk(std::vector<KeyItem>& keys, std::vector<ValueItem>& values, std::vector<std::string>& unread,
            const std::vector<std::string>& notWalked)
        : keys_(keys), values_(values), unread_(unread) {
        for (const std::string& key : notWalked) notWalked_.push_back(UpperCopy(key));
    }

    // `root` as "HKEY_...\path" or a root name alone.
    void Root(const std::string& root) {
        const std::size_t slash = root.find('\\');
        RootKey key = RootKey::None;
        // With no backslash the position is npos, so the whole text is taken as the root name. An
        // unknown name ends the call with nothing recorded.
        if (!LookUpRootKey(UpperCopy(root.substr(0, slash)), key)) return;
        const std::string path = slash == std::string::npos ? std::string() : root.substr(slash + 1);
        HKEY opened = nullptr;
        // A root name alone uses its predefined handle, which was not opened here and so is not
        // closed.
        if (path.empty()) {
            Walk(RootKeyHandle(key), root);
            return;
        }
        if (RegOpenKeyExA(RootKeyHandle(key), path.c_str(), NoFollowOptions(), KEY_READ, &opened) != ERROR_SUCCESS) {
            return;
        }
        Walk(opened, root);
        RegCloseKey(opened);
    }

private:
    // The counts from RegQueryInfoKeyA bound both enumerations, which saves
    // the failing call at the end of each: under Wine every call is a round
    // trip to the server. A link opened as itself shows its target as the
    // value SymbolicLinkValue, so finding it costs no call of its own.
    void Walk(HKEY key, const std::string& path) {
        // The key is recorded before its values are read, and only those show whether it is a
        // link. The index lets the flag be set afterwards.
        const std::size_t keyIndex = keys_.size();
        keys_.push_back(KeyItem{path, false});
        DWORD subkeys = 0, longestSubkey = 0, valueCount = 0, longestName = 0, longestData = 0;
        // A key whose counts cannot be read stays in the list and is also noted as unread, so its
        // missing contents are not mistaken for an empty key.
        if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &valueCount,
                             &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
            unread_.push_back(path);
            return;
        }
        if (Values(key, path, valueCount, longestName + 2, longestData + 2)) {
            keys_[keyIndex].link = true;
            return;
        }
        // Stands after the values are read, so a key on this list is still recorded with its own
        // values, and only its subkeys are left out.
        if (!notWalked_.empty() && std::find(notWalked_.begin(), notWalked_.end(), UpperCopy(path)) != notWalked_.end()) {
            return;
        }
        std::vector<std::string> names;
        names.reserve(subkeys);
        std::vector<char> name(longestSubkey + 2 > 256 ? longestSubkey + 2 : 256);
        for (DWORD index = 0; index < subkeys; ++index) {
            // Set anew for each call, because RegEnumKeyExA takes the buffer size in it and
            // returns the name's length there.
            DWORD length = static_cast<DWORD>(name.size());
            const LONG result = RegEnumKeyExA(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (result == ERROR_MORE_DATA && name.size() < 65536) {
                name.resize(name.size() * 2);
                // Repeats the same index with the larger buffer. At index 0 the unsigned count
                // wraps to its maximum and the loop's increment brings it back to 0. The size
                // limit above ends the retries.
                --index;
                continue;
            }
            if (result != ERROR_SUCCESS) break;
            names.emplace_back(name.data(), length);
        }
        for (const std::size_t i : NameOrder(names, [](const std::string& n) { return n; })) {
            HKEY child = nullptr;
            // The names were all gathered before the first child is opened. A child that cannot be
            // opened is still recorded as a key and noted as unread, and the walk goes on with its
            // siblings.
            if (RegOpenKeyExA(key, names[i].c_str(), NoFollowOptions(), KEY_READ, &child) != ERROR_SUCCESS) {
                keys_.push_back(KeyItem{path + "\\" + names[i], false});
                unread_.push_back(path + "\\" + names[i]);
                continue;
            }
            Walk(child, path + "\\" + names[i]);
            RegCloseKey(child);
        }
    }

    // True, recording nothing, for a link key.
    bool Values(HKEY key, const std::string& path, DWORD count, DWORD nameSize, DWORD dataSize) {
        // Values are held here until the enumeration ends. If one of them shows the key to be a
        // link, the function returns before any has reached the snapshot.
        std::vector<ValueItem> found;
        found.reserve(count);
        std::vector<char> name(nameSize);
        std::vector<BYTE> data(dataSize);
        for (DWORD index = 0; index < count; ++index) {
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD dataLength = static_cast<DWORD>(data.size());
            DWORD type = 0;
            const LONG result =
                RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataLength);
            // The result does not say which buffer was too short, so both grow and the same index
            // is read again. At 64 MiB of data the retries stop, and the error then ends the
            // enumeration below.
            if (result == ERROR_MORE_DATA && data.size() < (64u << 20)) {
                // A value that grew meanwhile, or a system that counts names short.
                name.resize(name.size() * 2 + 256);
                data.resize(data.size() * 2 + 256);
                --index;
                continue;
            }
            if (result != ERROR_SUCCESS) break;
            // The data is kept with the exact length returned, closing NULs included, since the
            // snapshot text chooses the form of a value by them.
            found.push_back(ValueItem{path, std::string(name.data(), nameLength), type,
                                      std::string(reinterpret_cast<const char*>(data.data()), dataLength)});
            if (type == REG_LINK && UpperCopy(found.back().name) == "SYMBOLICLINKVALUE") return true;
        }
        for (const std::size_t i : NameOrder(found, [](const ValueItem& v) { return v.name; })) {
            values_.push_back(found[i]);
        }
        return false;
    }

    std::vector<KeyItem>& keys_;
    std::vector<ValueItem>& values_;
    std::vector<std::string>& unread_;
    std::vector<std::string> notWalked_;
};

// Each root once, and none that lies inside another (folders and keys alike).
void AddRoot(std::vector<std::string>& roots, std::string root) {
    while (root.size() > 3 && root.back() == '\\') root.pop_back();
    // Drops folders that could not be determined and came back empty.
    if (root.size() < 2) return;
    for (const std::string& known : roots) {
        if (PathWithin(root, known)) return;
    }
    // The new root takes the place of known ones inside it: with C:\Windows\Fonts in the list,
    // adding C:\Windows leaves only C:\Windows. No two roots overlap, so no item is recorded
    // twice.
    roots.erase(std::remove_if(roots.begin(), roots.end(), [&](const std::string& known) { return PathWithin(known, root); }),
                roots.end());
    roots.push_back(root);
}

}  // namespace

// Fills the snapshot in dependent steps: system folders first, then the roots derived from them,
// then the two walks over those roots. It fails only if the Windows folder is unknown; other
// places that cannot be read leave gaps, not an error.
bool TakeSnapshot(const std::vector<std::string>& extraRoots, Snapshot& snapshot, std::string& error) {
    snapshot = Snapshot{};
    snapshot.windowsFolder = WindowsFolder();
    snapshot.programsFolder = ProgramsFolder();
    snapshot.userProgramsFolder = UserProgramsFolder();
    snapshot.programFilesFolder = CurrentVersionText("ProgramFilesDir");
    snapshot.commonFilesFolder = CurrentVersionText("CommonFilesDir");
    snapshot.installFolderCandidates = ReadInstallFolderCandidates();
    for (const InstallFolderCandidate& candidate : kInstallFolderCandidates) {
        snapshot.candidateSources.push_back(
            CandidateSource{std::string("HKEY_LOCAL_MACHINE\\") + candidate.keyPath, candidate.valueName,
                            candidate.componentsCut});
    }
    snapshot.protectedFolders = ListProtectedFolders();
    // The first candidate with at least one product subfolder becomes the install folder. If none
    // has any, the field stays as it was reset.
    for (const std::string& folder : snapshot.installFolderCandidates) {
        if (CountProductSubfolders(folder) > 0) {
            snapshot.installFolder = folder;
            break;
        }
    }
    if (snapshot.windowsFolder.empty()) {
        error = "the Windows folder cannot be read";
        return false;
    }
    for (const std::string& folder : {snapshot.windowsFolder, snapshot.programsFolder, snapshot.userProgramsFolder,
                                      snapshot.programFilesFolder}) {
        AddRoot(snapshot.fileRoots, folder);
    }
    for (const std::string& folder : snapshot.installFolderCandidates) AddRoot(snapshot.fileRoots, folder);
    for (const char* key : kKeyRoots) AddRoot(snapshot.keyRoots, key);
    for (const std::string& root : extraRoots) {
        RootKey key = RootKey::None;
        // The part before the first backslash decides: an extra root that starts with a registry
        // root name is walked as a key, and any other text is taken as a folder.
        if (LookUpRootKey(UpperCopy(root.substr(0, root.find('\\'))), key)) {
            AddRoot(snapshot.keyRoots, root);
        } else {
            AddRoot(snapshot.fileRoots, root);
        }
    }
    FolderWalk folders(snapshot.files, snapshot.unread);
    for (const std::string& root : snapshot.fileRoots) folders.Root(root);
    for (const std::string& root : snapshot.keyRoots) {
        // The two classes keys may be cut short only if HKEY_CLASSES_ROOT itself is walked. This
        // must be settled before KeyWalk is made, as its constructor takes its own upper-cased
        // copy of the list.
        if (UpperCopy(root) != "HKEY_CLASSES_ROOT") continue;
        snapshot.keysSeenElsewhere.assign(std::begin(kClassesSeenThroughRoot), std::end(kClassesSeenThroughRoot));
    }
    KeyWalk keys(snapshot.keys, snapshot.values, snapshot.unread, snapshot.keysSeenElsewhere);
    for (const std::string& root : snapshot.keyRoots) keys.Root(root);
    return true;
}

}  // namespace ovrin::cleanscript
