#include "tools/cleanscript/DraftSection.h"

#include <unordered_map>
#include <unordered_set>

#include "script/CommandTable.h"
#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"
#include "tools/cleanscript/DraftCheck.h"
#include "tools/cleanscript/DraftTokens.h"
#include "tools/cleanscript/PeImage.h"
#include "tools/cleanscript/SnapshotDiff.h"

namespace ovrin::cleanscript {

namespace {

// The groups of a section, in the order its commands run.
enum Group { kGetVersion, kUnreg, kUninstall, kDriver, kFolders, kFiles, kKeys, kValues, kLists, kGroupCount };

constexpr char kClassKey[] = "HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\CONTROL\\CLASS";
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegMultiSz = 7;
constexpr std::size_t kLargestImage = 64u << 20;

struct Commands {
    std::vector<std::string> groups[kGroupCount];
    bool Empty() const {
        for (const auto& group : groups) {
            if (!group.empty()) return false;
        }
        return true;
    }
};

bool EndsWithUpper(const std::string& text, const char* tail) {
    const std::string upper = UpperCopy(text);
    const std::size_t length = std::char_traits<char>::length(tail);
    return upper.size() >= length && upper.compare(upper.size() - length, length, tail) == 0;
}

std::string LastComponent(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

// A key path split into its root name and the path below it.
struct KeyName {
    std::string root;
    std::string path;
    RootKey key = RootKey::None;
};

KeyName SplitKey(const std::string& full) {
    KeyName name;
    const std::size_t slash = full.find('\\');
    name.root = UpperCopy(full.substr(0, slash));
    name.path = slash == std::string::npos ? std::string() : full.substr(slash + 1);
    LookUpRootKey(name.root, name.key);
    return name;
}

class Drafter {
public:
    Drafter(const Snapshot& before, const Snapshot& after, const DraftOptions& options, const FileReader& readFile)
        : before_(before), after_(after), options_(options), readFile_(readFile),
          diff_(DiffSnapshots(before, after)) {
        const std::string install = options.installFolder.empty() ? after.installFolder : options.installFolder;
        folders_ = {{"@W", after.windowsFolder}, {"@A", install}, {"@C", after.programsFolder}};
        for (const char* system : {"\\SYSTEM", "\\SYSTEM32"}) {
            if (!after.windowsFolder.empty()) sharedFolders_.push_back(after.windowsFolder + system);
        }
        if (!after.commonFilesFolder.empty()) sharedFolders_.push_back(after.commonFilesFolder);
        for (const ValueItem& value : after.values) valuesOf_[UpperCopy(value.key)].push_back(&value);
        for (const ValueItem& value : before.values) oldValuesOf_[UpperCopy(value.key)].push_back(&value);
        for (const FileItem* item : diff_.newFiles) newFiles_.insert(UpperCopy(item->path));
        for (const KeyItem* key : diff_.newKeys) newKeys_.insert(UpperCopy(key->path));
    }

    std::string Run() {
        Components();
        Files();
        Keys();
        Values();
        Changes();
        return Write();
    }

private:
    bool LooksShared(const std::string& path) const {
        for (const std::string& folder : sharedFolders_) {
            if (PathWithin(path, folder) && UpperCopy(path) != UpperCopy(folder)) return true;
        }
        return false;
    }

    // Inside a walked root, and not inside what BEFORE could not read.
    bool LookedAtBefore(const std::string& path, const std::vector<std::string>& roots) const {
        for (const std::string& unread : before_.unread) {
            if (PathWithin(path, unread) && UpperCopy(path) != UpperCopy(unread)) return false;
        }
        for (const std::string& root : roots) {
            if (PathWithin(path, root)) return true;
        }
        return false;
    }

    // A folder Windows keeps for itself, or one that holds such a folder:
    // the tool never removes it, so what is in it goes item by item.
    bool HoldsSystemFolder(const std::string& path) const {
        for (const std::string* folder : {&after_.windowsFolder, &after_.programsFolder, &after_.userProgramsFolder,
                                          &after_.programFilesFolder, &after_.commonFilesFolder}) {
            if (!folder->empty() && PathWithin(*folder, path)) return true;
        }
        return false;
    }

    void Mark(const char* kind, const std::string& text) { marks_.push_back(std::string(kind) + ": " + text); }

    // A command from its keyword and tokens, into the product's group or,
    // for what looks shared, the shared section's (or a comment).
    void Add(Group group, bool shared, const char* keyword, const std::vector<std::pair<std::string, bool>>& tokens) {
        if (TokensReadBy(keyword) != static_cast<int>(tokens.size()) + 1) {
            Mark("unsure", std::string("the draft would write ") + keyword + " with the wrong number of arguments");
            return;
        }
        std::string line = keyword;
        for (const auto& token : tokens) {
            if (!AppendToken(line, token.first, token.second)) {
                std::string text = keyword;
                for (const auto& t : tokens) text += " " + t.first;
                Mark("unsure", "no script token can hold a double quote or a control character: " + text);
                return;
            }
        }
        if (!shared) {
            product_.groups[group].push_back(line);
        } else if (!options_.shared.empty()) {
            shared_.groups[group].push_back(line);
        } else {
            Mark("shared", line);
        }
    }

    std::string Script(const std::string& path) const { return WithPlaceholders(path, folders_); }

    bool ReadImage(const std::string& path, std::string& bytes) const {
        return readFile_ && readFile_(path, bytes) && bytes.size() <= kLargestImage;
    }

    void Components() {
        std::vector<const FileItem*> programs;
        for (const FileItem* item : diff_.newFiles) {
            if (item->kind != FileKind::File || item->size > kLargestImage) continue;
            const bool library = EndsWithUpper(item->path, ".DLL");
            const bool program = EndsWithUpper(item->path, ".EXE");
            if (!library && !program) continue;
            std::string bytes;
            if (!ReadImage(item->path, bytes)) {
                Mark("unsure", "cannot read " + item->path + " to look for a version or a removal entry");
                continue;
            }
            if (program && PeHasVersionResource(bytes)) programs.push_back(item);
            if (library && PeExportsName(bytes, "RemoveDevice")) {
                Add(kUninstall, LooksShared(item->path), "UNINSTALL", {{Script(item->path), true}});
            }
        }
        GetVersion(programs);
        ComServers();
    }

    void GetVersion(const std::vector<const FileItem*>& programs) {
        const FileItem* chosen = programs.size() == 1 ? programs[0] : nullptr;
        for (const FileItem* item : programs) {
            if (UpperCopy(LastComponent(item->path)) == UpperCopy(options_.product + ".exe")) chosen = item;
        }
        if (chosen != nullptr) {
            Add(kGetVersion, false, "GETVERSION", {{Script(chosen->path), true}});
        } else if (!programs.empty()) {
            std::string names;
            for (const FileItem* item : programs) names += (names.empty() ? "" : ", ") + item->path;
            Mark("unsure", "several new programs hold a version, GETVERSION reads one: " + names);
        }
    }

    // A new InprocServer32 key names the server file in its default value.
    void ComServers() {
        for (const KeyItem* key : diff_.newKeys) {
            if (!EndsWithUpper(key->path, "\\INPROCSERVER32") || !EndsWithUpper(ParentPath(ParentPath(key->path)), "\\CLSID")) {
                continue;
            }
            std::string server;
            for (const ValueItem* value : valuesOf_[UpperCopy(key->path)]) {
                if (value->name.empty() && (value->type == kRegSz || value->type == kRegExpandSz) && !value->data.empty()) {
                    server = value->data.substr(0, value->data.find('\0'));
                }
            }
            if (server.size() > 1 && server.front() == '"' && server.back() == '"') server = server.substr(1, server.size() - 2);
            const std::string clsid = ParentPath(key->path);
            if (server.empty() || newFiles_.count(UpperCopy(server)) == 0) {
                Mark("shared", "the COM server " + (server.empty() ? std::string("(no file named)") : server) +
                                   " of " + clsid + " is not a file the installation added; it is not unregistered");
                continue;
            }
            if (!unregistered_.insert(UpperCopy(server)).second) continue;
            const bool shared = LooksShared(server);
            if (shared) sharedKeys_.insert(UpperCopy(clsid));
            Add(kUnreg, shared, "UNREG", {{Script(server), true}});
        }
    }

    void Files() {
        std::unordered_set<std::string> newFolders;
        for (const FileItem* item : diff_.newFiles) {
            const std::string upper = UpperCopy(item->path);
            if (item->kind != FileKind::File) newFolders.insert(upper);
            if (newFolders.count(UpperCopy(ParentPath(item->path))) != 0) continue;
            if (!LookedAtBefore(item->path, before_.fileRoots)) {
                Mark("unsure", "BEFORE did not look at " + item->path + ", so it cannot tell whether it is new");
                continue;
            }
            if (item->kind == FileKind::Folder && HoldsSystemFolder(item->path)) {
                Mark("stays", "folder " + item->path + ", which is or holds a folder Windows keeps: the tool never removes it");
                newFolders.erase(UpperCopy(item->path));
                continue;
            }
            const bool shared = LooksShared(item->path);
            if (item->kind == FileKind::File) {
                Add(kFiles, shared, "FILEKILLFILE",
                    {{Script(ParentPath(item->path)), true}, {LastComponent(item->path), false}});
            } else {
                Add(kFolders, shared, "FILEKILLFOLDER", {{Script(item->path), true}});
            }
        }
    }

    // The driver's subkey of a device class goes by its DriverDesc, since its
    // number differs from machine to machine.
    bool DriverSubkey(const KeyItem& key) {
        const std::string classKey = ParentPath(key.path);
        if (UpperCopy(ParentPath(classKey)) != kClassKey) return false;
        std::string description;
        for (const ValueItem* value : valuesOf_[UpperCopy(key.path)]) {
            if (UpperCopy(value->name) == "DRIVERDESC" && value->type == kRegSz) {
                description = value->data.substr(0, value->data.find('\0'));
            }
        }
        if (description.empty()) {
            Mark("stays", "device subkey " + key.path + " has no DriverDesc, and its number differs between machines");
            return true;
        }
        const std::string upper = UpperCopy(description);
        for (const KeyItem& old : before_.keys) {
            if (UpperCopy(ParentPath(old.path)) != UpperCopy(classKey)) continue;
            for (const ValueItem* value : oldValuesOf_[UpperCopy(old.path)]) {
                if (UpperCopy(value->name) == "DRIVERDESC" && UpperCopy(value->data.substr(0, value->data.find('\0'))) == upper) {
                    Mark("stays", "device subkey " + key.path + ": REGKILLDRIVER on \"" + description +
                                      "\" would also remove " + old.path + ", which was there before");
                    return true;
                }
            }
        }
        if (!drivers_.insert(UpperCopy(classKey) + "\n" + upper).second) return true;
        const KeyName name = SplitKey(classKey);
        Add(kDriver, false, "REGKILLDRIVER", {{name.root, false}, {name.path, true}, {"DriverDesc", false}, {description, true}});
        return true;
    }

    void Keys() {
        std::unordered_set<std::string> covered;  // keys a command removes with their tree
        std::unordered_set<std::string> kept;     // new keys that stay: their content is handled one by one
        for (const KeyItem* key : diff_.newKeys) {
            const std::string upper = UpperCopy(key->path);
            const std::string parent = UpperCopy(ParentPath(key->path));
            if (covered.count(parent) != 0) {
                covered.insert(upper);
                continue;
            }
            if (newKeys_.count(parent) != 0 && kept.count(parent) == 0) continue;
            if (!LookedAtBefore(key->path, before_.keyRoots)) {
                Mark("unsure", "BEFORE did not look at " + key->path + ", so it cannot tell whether it is new");
                covered.insert(upper);
                continue;
            }
            if (DriverSubkey(*key)) {
                covered.insert(upper);
                continue;
            }
            const KeyName name = SplitKey(key->path);
            const KeyRefusal refusal = RefuseKeyTree(name.key, CleanKeyPath(name.path));
            if (refusal != KeyRefusal::None) {
                Mark("stays", "key " + key->path + " (" + DescribeRefusal(refusal) + "): the tool never deletes it");
                kept.insert(upper);
                keptKeys_.insert(upper);
                continue;
            }
            covered.insert(upper);
            Add(kKeys, sharedKeys_.count(upper) != 0, "REGKILLKEY", {{name.root, false}, {name.path, true}});
        }
    }

    void Values() {
        for (const ValueItem* value : diff_.newValues) {
            const std::string key = UpperCopy(value->key);
            if (newKeys_.count(key) != 0 && keptKeys_.count(key) == 0) continue;
            const KeyName name = SplitKey(value->key);
            if (RefuseValueKey(name.key, CleanKeyPath(name.path)) != KeyRefusal::None) {
                Mark("stays", "value " + value->key + "\\" + value->name + " of a root key");
                continue;
            }
            Add(kValues, false, "REGKILLVALUE", {{name.root, false}, {name.path, true}, {value->name, false}});
        }
    }

    // A list that gained entries loses them again; any other change is the
    // author's to judge.
    bool ListEntries(const ChangedValue& change) {
        std::vector<std::string> old, now;
        if (change.before->type != kRegMultiSz || change.after->type != kRegMultiSz ||
            !SplitMultiString(change.before->data, old) || !SplitMultiString(change.after->data, now)) {
            return false;
        }
        std::unordered_set<std::string> oldUpper, nowUpper;
        for (const std::string& entry : old) oldUpper.insert(UpperCopy(entry));
        for (const std::string& entry : now) nowUpper.insert(UpperCopy(entry));
        std::vector<std::string> added;
        bool keptOne = false;
        for (const std::string& entry : now) {
            if (oldUpper.count(UpperCopy(entry)) == 0) added.push_back(entry);
        }
        for (const std::string& entry : old) keptOne = keptOne || nowUpper.count(UpperCopy(entry)) != 0;
        if (added.empty() || !keptOne) return false;
        const KeyName name = SplitKey(change.after->key);
        for (const std::string& entry : added) {
            Add(kLists, false, "REGKILLMULTI",
                {{name.root, false}, {name.path, true}, {change.after->name, false}, {entry, false}});
        }
        if (added.size() + old.size() != now.size()) {
            Mark("changed", "list " + change.after->key + "\\" + change.after->name + " lost or reordered entries: was " +
                                DescribeValueData(*change.before) + ", now " + DescribeValueData(*change.after));
        }
        return true;
    }

    void Changes() {
        for (const ChangedValue& change : diff_.changedValues) {
            if (ListEntries(change)) continue;
            Mark("changed", "value " + change.after->key + "\\" + change.after->name + ": was " +
                                DescribeValueData(*change.before) + ", now " + DescribeValueData(*change.after));
        }
        for (const ChangedFile& change : diff_.changedFiles) {
            Mark("changed", "file " + change.after->path + ": " + std::to_string(change.before->size) + " bytes, now " +
                                std::to_string(change.after->size) + " bytes, written anew");
        }
        for (const FileItem* item : diff_.removedFiles) Mark("removed", item->path);
        for (const KeyItem* key : diff_.removedKeys) Mark("removed", "key " + key->path);
        for (const ValueItem* value : diff_.removedValues) {
            Mark("removed", "value " + value->key + "\\" + value->name + ": " + DescribeValueData(*value));
        }
        if (options_.keepNoise) {
            for (const NoiseSeen& seen : diff_.noise) noise_.push_back("noise: " + seen.item + " (" + seen.why + ")");
        }
    }

    static void AppendCommands(std::string& out, const Commands& commands) {
        for (const auto& group : commands.groups) {
            for (const std::string& line : group) out += line + "\n";
        }
    }

    std::string Write() const {
        std::string out = "-" + options_.product + "\n";
        AppendCommands(out, product_);
        const bool shared = !shared_.Empty();
        if (shared) {
            std::string line = "SC";
            AppendToken(line, options_.shared, true);
            out += line + "\n";
        }
        for (const std::string& mark : marks_) out += CommentLine(mark) + "\n";
        for (const std::string& mark : noise_) out += CommentLine(mark) + "\n";
        if (shared) {
            out += "\n-" + options_.shared + "\n";
            AppendCommands(out, shared_);
        }
        return out;
    }

    const Snapshot& before_;
    const Snapshot& after_;
    const DraftOptions& options_;
    const FileReader& readFile_;
    SnapshotDiff diff_;
    std::vector<PlaceholderFolder> folders_;
    std::vector<std::string> sharedFolders_;
    std::unordered_map<std::string, std::vector<const ValueItem*>> valuesOf_;
    std::unordered_map<std::string, std::vector<const ValueItem*>> oldValuesOf_;
    std::unordered_set<std::string> newFiles_, newKeys_, keptKeys_, sharedKeys_, unregistered_, drivers_;
    Commands product_, shared_;
    std::vector<std::string> marks_, noise_;
};

}  // namespace

std::string RefuseSectionName(const std::string& name, bool shared) {
    if (name.empty()) return "it is empty";
    if (name.front() == ' ' || name.back() == ' ') return "it begins or ends with a blank";
    for (const char c : name) {
        if (c == '-' || c == '#' || c == '\t') return "it holds '-', '#' or a tab, which end a section name";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "it holds a control character";
        if (c == '"') return "it holds a double quote, which SC cannot name";
    }
    if (shared && !IsSharedSectionName(name)) return "a shared section's name begins with \"SC_\"";
    if (!shared && IsSharedSectionName(name)) return "a product's name must not begin with \"SC_\"";
    return std::string();
}

std::string DraftSection(const Snapshot& before, const Snapshot& after, const DraftOptions& options,
                         const FileReader& readFile) {
    return PassCheck(Drafter(before, after, options, readFile).Run());
}

}  // namespace ovrin::cleanscript
