// The draft's working state and its parts, shared by the files that draft
// each kind of item: DraftSection.cpp (the whole, and how commands are
// written), DraftFiles.cpp (files, folders and what is read from programs),
// DraftRegistry.cpp (keys, values, lists, COM servers, drivers, changes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "script/CommandTable.h"
#include "script/ProtectedFolderSet.h"
#include "script/ScriptText.h"
#include "tools/cleanscript/DraftFamily.h"
#include "tools/cleanscript/DraftInstaller.h"
#include "tools/cleanscript/DraftSection.h"
#include "tools/cleanscript/DraftTokens.h"
#include "tools/cleanscript/PathIndex.h"
#include "tools/cleanscript/SnapshotDiff.h"
#include "tools/cleanscript/TextFolderNames.h"

namespace ovrin::cleanscript::drafting {

// The groups of a section, in the order its commands run.
// The family's folders and keys come last, deepest first: each goes only
// once what the commands before took left it empty.
enum Group {
    kGetVersion, kUnreg, kUninstall, kDriver, kFolders, kFiles, kKeys, kValues, kLists, kParentFolders, kParentKeys,
    kGroupCount
};

// How a new folder or key is drafted, judged by what it is and what lies
// in it: whole, as a family's parent whose content is drafted item by item,
// left to its parent's removal (a lone Shared), or as a note.
enum class Placing { Whole, Parent, Covered, Unknown };

// What the new parent of a new folder or key was drafted as.
enum class Under { Nothing, Family, Holder };

constexpr char kClassKey[] = "HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\CONTROL\\CLASS";
// Registry value types, with the numbers Windows gives them.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegMultiSz = 7;
// 64 MiB, or 67,108,864 bytes; ReadImage still accepts a file of exactly this size.
constexpr std::size_t kLargestImage = 64u << 20;

// Finished command lines of one section, one list per Group. The enum's order is the order of
// output, while lines within a group keep the order in which they were added.
struct Commands {
    std::vector<std::string> groups[kGroupCount];
    bool Empty() const {
        for (const auto& group : groups) {
            if (!group.empty()) return false;
        }
        return true;
    }
};

// Only the text is upper-cased, so the tail must be given in capitals: "Setup.dll" ends with
// ".DLL", but a tail of ".dll" would not match it.
inline bool EndsWithUpper(const std::string& text, const char* tail) {
    const std::string upper = UpperCopy(text);
    const std::size_t length = std::char_traits<char>::length(tail);
    return upper.size() >= length && upper.compare(upper.size() - length, length, tail) == 0;
}

inline std::string UpperFilePath(const FileItem& item) { return UpperCopy(item.path); }
inline std::string UpperFileParent(const FileItem& item) { return UpperCopy(ParentPath(item.path)); }
inline std::string UpperKeyPath(const KeyItem& key) { return UpperCopy(key.path); }
inline std::string UpperKeyParent(const KeyItem& key) { return UpperCopy(ParentPath(key.path)); }

// Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole text comes back. A
// path that ends in a backslash gives an empty name.
inline std::string LastComponent(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

// A key path split into its root name and the path below it.
struct KeyName {
    std::string root;
    std::string path;
    RootKey key = RootKey::None;
};

// Only the root is upper-cased; the path keeps its letter case. "hkey_users\Soft\X" splits into
// HKEY_USERS and "Soft\X", and a name without a backslash is all root with an empty path.
inline KeyName SplitKey(const std::string& full) {
    KeyName name;
    const std::size_t slash = full.find('\\');
    name.root = UpperCopy(full.substr(0, slash));
    name.path = slash == std::string::npos ? std::string() : full.substr(slash + 1);
    LookUpRootKey(name.root, name.key);
    return name;
}

class Drafter {
public:
    Drafter(const Snapshot& before, const Snapshot& after, const DraftOptions& options, const FileReader& readFile);
    std::string Run();

private:
    bool LooksShared(const std::string& path) const;
    bool LookedAtBefore(const std::string& path, const std::vector<std::string>& roots) const;
    bool HoldsProtectedFolder(const std::string& path) const { return protected_.Holds(path); }
    void AddProtectedFolders();
    void IndexHolders(const std::vector<std::string>& paths);
    Placing Judge(const std::string& path, Under under, std::size_t newSubitems, std::size_t siblings,
                  bool atVendorLevel) const;
    void Add(Group group, bool shared, const char* keyword, const std::vector<std::pair<std::string, bool>>& tokens);
    bool ReadImage(const std::string& path, std::string& bytes) const;
    void OlderSnapshot();
    void Components();
    void InstallerProducts();
    std::string FirstText(const std::string& key, const char* name) const;
    bool PerUser(const std::string& path) const;
    void GetVersion(const std::vector<const FileItem*>& programs);
    void ComServers();
    void Files();
    void PlaceFile(const FileItem& item, Under under);
    std::size_t NewSubfolders(const std::string& path) const;
    bool DriverSubkey(const KeyItem& key);
    void Keys();
    void PlaceKey(const KeyItem& key, Under under, std::size_t siblings);
    void Values();
    bool ListEntries(const ChangedValue& change);
    void Changes();
    std::string Write() const;
    static void AppendCommands(std::string& out, const Commands& commands);
    void Mark(const char* kind, const std::string& text) { marks_.push_back(std::string(kind) + ": " + text); }
    std::string Script(const std::string& path) const { return WithPlaceholders(path, folders_); }

    const Snapshot& before_;
    const Snapshot& after_;
    const DraftOptions& options_;
    const FileReader& readFile_;
    SnapshotDiff diff_;
    std::vector<PlaceholderFolder> folders_;
    DraftFamily family_;
    TextFolderNames names_;
    ProtectedFolderSet protected_;
    // New folders and keys that hold a new one named after the product.
    std::unordered_set<std::string> holdsProduct_;
    // What is new, by path and by the path of the folder or key that holds it.
    using FileIdentityOf = std::string (*)(const FileItem&);
    using KeyIdentityOf = std::string (*)(const KeyItem&);
    PathIndex<FileItem, FileIdentityOf> newFiles_, newInFolder_;
    PathIndex<KeyItem, KeyIdentityOf> newKeys_, newInKey_;
    std::vector<const FileItem*> NewInFolder(const std::string& path) const;
    std::vector<const KeyItem*> NewInKey(const std::string& path) const;
    std::unordered_set<std::string> parentKeys_, installerKeys_, componentKeys_;
    std::string userProfile_;  // the profile of the user who installed; empty when not told
    std::vector<std::string> sharedFolders_;
    std::unordered_map<std::string, std::vector<const ValueItem*>> valuesOf_;
    std::unordered_map<std::string, std::vector<const ValueItem*>> oldValuesOf_;
    std::unordered_set<std::string> keptKeys_, sharedKeys_, unregistered_, drivers_;
    Commands product_, shared_;
    std::vector<std::string> marks_, noise_;
};

}  // namespace ovrin::cleanscript::drafting
