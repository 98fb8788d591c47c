/*
 * Turns the registry differences between two snapshots into script commands and, where no command
 * fits, into notes. Keys starts from the topmost new keys, and PlaceKey walks down from them until
 * one command or note covers a whole branch. On the way it sorts the keys it passes through into
 * sets, which Values reads to tell whether a value goes with its key or needs a line of its own,
 * so Keys must run before Values. ComServers must run before Keys, as PlaceKey reads the shared
 * class keys it records. Add files a command, and Mark files a note.
 */
#include "tools/cleanscript/Drafter.h"

#include "script/ProtectedKeys.h"
#include "tools/cleanscript/DraftInstaller.h"

namespace ovrin::cleanscript::drafting {

// A new InprocServer32 key names the server file in its default value.
void Drafter::ComServers() {
    for (const KeyItem* key : diff_.newKeys) {
        // The key two levels up must be CLSID, as in HKEY_CLASSES_ROOT\CLSID\{X}\InprocServer32;
        // an InprocServer32 key elsewhere is passed over.
        if (!EndsWithUpper(key->path, "\\INPROCSERVER32") || !EndsWithUpper(ParentPath(ParentPath(key->path)), "\\CLSID")) {
            continue;
        }
        std::string server;
        // A key without values gets an empty list from the index, so the server stays empty and
        // the class ends as a note below.
        for (const ValueItem* value : valuesOf_[UpperCopy(key->path)]) {
            if (value->name.empty() && (value->type == kRegSz || value->type == kRegExpandSz) && !value->data.empty()) {
                // The text ends at its first NUL; without one, find gives npos and substr takes
                // all of it.
                server = value->data.substr(0, value->data.find('\0'));
            }
        }
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (server.size() > 1 && server.front() == '"' && server.back() == '"') server = server.substr(1, server.size() - 2);
        const std::string clsid = ParentPath(key->path);
        // The path is compared as written, with only letter case and outer quotes set aside, so a
        // bare file name does not match a new file listed by its full path.
        if (server.empty() || !newFiles_.Contains(UpperCopy(server))) {
            Mark("shared", "the COM server " + (server.empty() ? std::string("(no file named)") : server) +
                               " of " + clsid + " is not a file the installation added; it is not unregistered");
            continue;
        }
        // Several classes may name one server file; a single UNREG is enough for them.
        if (!unregistered_.insert(UpperCopy(server)).second) continue;
        const bool shared = LooksShared(server);
        if (shared) sharedKeys_.insert(UpperCopy(clsid));
        Add(kUnreg, shared, "UNREG", {{Script(server), true}});
    }
}

// The driver's subkey of a device class goes by its DriverDesc, since its
// number differs from machine to machine.
bool Drafter::DriverSubkey(const KeyItem& key) {
    // True means the key is dealt with, by a command, a note or an earlier command for the same
    // driver, and PlaceKey stops there. False means only that the key is not a direct subkey of a
    // device class.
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
    // The command finds its target by description, not by number, so an older subkey of the same
    // class with the same DriverDesc, letter case aside, rules it out.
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
    // Two new subkeys of one class with the same description, say 0003 and 0004, need one command
    // between them. The line break keeps class and description apart in the joined text.
    if (!drivers_.insert(UpperCopy(classKey) + "\n" + upper).second) return true;
    const KeyName name = SplitKey(classKey);
    Add(kDriver, false, "REGKILLDRIVER", {{name.root, false}, {name.path, true}, {"DriverDesc", false}, {description, true}});
    return true;
}

void Drafter::Keys() {
    std::vector<std::string> paths;
    // The holders must be indexed before the first key is placed: Judge asks of a parent whether
    // something below it names the product, and by then the walk has not reached that key.
    for (const KeyItem* key : diff_.newKeys) {
        if (family_.NamesProduct(LastComponent(key->path))) paths.push_back(key->path);
    }
    IndexHolders(paths);
    for (const KeyItem* key : diff_.newKeys) {
        if (newKeys_.Contains(UpperCopy(ParentPath(key->path)))) continue;  // placed with its parent
        // The note stands for the whole branch: the new keys below have a new parent and were
        // skipped by the test above.
        if (!LookedAtBefore(key->path, before_.keyRoots)) {
            Mark("unsure", "BEFORE did not look at " + key->path + ", so it cannot tell whether it is new");
            continue;
        }
        PlaceKey(*key, Under::Nothing, 0);
    }
}

// Only a vendor's key (one below a SOFTWARE key) is judged by how many new
// keys it holds: a class or an interface key holds several of its own.
void Drafter::PlaceKey(const KeyItem& key, Under under, std::size_t siblings) {
    // The order of the tests matters. Judge may take a key whole by its name or place alone, so
    // driver subkeys, Windows Installer's keys and keys the tool refuses to delete have to be
    // caught before it is asked.
    if (DriverSubkey(key)) return;
    const std::string upper = UpperCopy(key.path);
    const std::vector<const KeyItem*> inside = NewInKey(key.path);
    const std::size_t count = inside.size();
    // Each child is told how many new keys its parent holds, itself included, so siblings is 1 for
    // a lone one.
    const auto placeInside = [&](Under as) {
        for (const KeyItem* child : inside) PlaceKey(*child, as, count);
    };
    const KeyName name = SplitKey(key.path);
    if (IsInstallerTree(key.path)) {
        Mark("stays", "key " + key.path + ": Windows Installer's own, which holds the records of every product it " +
                          "installs; the draft never takes it");
        installerKeys_.insert(upper);
        // The children start afresh with Under::Nothing, since the key above them stays and will
        // not cover them.
        placeInside(Under::Nothing);
        return;
    }
    if (IsComponentKey(key.path)) {
        // Every product that uses the component holds a value here: each
        // goes with its own, and the key once none is left.
        componentKeys_.insert(upper);
        Add(kParentKeys, false, "REGKILLKEYE", {{name.root, false}, {name.path, true}});
        return;
    }
    const KeyRefusal refusal = RefuseKeyTree(name.key, CleanKeyPath(name.path));
    if (refusal != KeyRefusal::None) {
        Mark("stays", "key " + key.path + " (" + DescribeRefusal(refusal) + "): the tool never deletes it");
        // Values looks here: as the key stays, its new values need commands of their own.
        keptKeys_.insert(upper);
        placeInside(Under::Nothing);
        return;
    }
    // True for HKEY_LOCAL_MACHINE\SOFTWARE\Vendor, but not for a key further down. At this level
    // Judge answers Unknown for a key with two or more new subkeys and no tie to the product or
    // its family.
    const bool vendorLevel = EndsWithUpper(ParentPath(key.path), "\\SOFTWARE");
    switch (Judge(key.path, under, count, siblings, vendorLevel)) {
    // No descent here: the command takes all that is inside, and Values leaves out the values of
    // these keys.
    case Placing::Whole: Add(kKeys, sharedKeys_.count(upper) != 0, "REGKILLKEY", {{name.root, false}, {name.path, true}}); return;
    case Placing::Parent:
        Add(kParentKeys, true, "REGKILLKEYE", {{name.root, false}, {name.path, true}});
        // Parents are added from the top down, but AppendCommands writes this group backwards, so
        // an inner key is tried before the one that holds it.
        parentKeys_.insert(upper);
        // Under::Family lets Judge take a lone new child whole even if it does not name the
        // product; under a mere holder the same child becomes an unsure note.
        placeInside(family_.IsFamilyKey(key.path) ? Under::Family : Under::Holder);
        return;
    case Placing::Covered:
        Mark("shared", "key " + key.path + " goes with REGKILLKEYE of the key above it, once it is the only key " +
                           "left there");
        return;
    case Placing::Unknown:
        Mark("unsure", "key " + key.path + " with what is in it: the draft cannot tell which product's it is");
        return;
    }
}

std::string Drafter::FirstText(const std::string& key, const char* name) const {
    // Looked up with find, as the method is const and operator[] would add an empty list for an
    // unknown key.
    const auto found = valuesOf_.find(UpperCopy(key));
    if (found == valuesOf_.end()) return std::string();
    for (const ValueItem* value : found->second) {
        if (UpperCopy(value->name) == UpperCopy(name) && (value->type == kRegSz || value->type == kRegExpandSz)) {
            return value->data.substr(0, value->data.find('\0'));
        }
    }
    return std::string();
}

// A new uninstall entry with WindowsInstaller 1 is a product of Windows
// Installer, named by its product code: the author learns the supported
// way to remove it, and what the section takes of its records.
void Drafter::InstallerProducts() {
    for (const KeyItem* key : diff_.newKeys) {
        if (!IsUninstallEntry(key->path)) continue;
        bool windowsInstaller = false;
        const auto found = valuesOf_.find(UpperCopy(key->path));
        if (found == valuesOf_.end()) continue;
        for (const ValueItem* value : found->second) {
            // The number 1 as four bytes, lowest first. The length is given because the text would
            // otherwise end at the first zero byte, after "\1".
            windowsInstaller = windowsInstaller || (UpperCopy(value->name) == "WINDOWSINSTALLER" &&
                                                    value->data == std::string("\1\0\0\0", 4));
        }
        const std::string code = LastComponent(key->path);
        const std::string packed = PackedCode(code);
        // An empty packed code has to stop here: the search for it in the loop below would succeed
        // in every key and claim the cached packages of other products.
        if (!windowsInstaller || packed.empty()) continue;
        const std::string name = FirstText(key->path, "DisplayName");
        Mark("installer", code + (name.empty() ? std::string() : " (" + name + ")") +
                              " is a product of Windows Installer: msiexec /x " + code +
                              " removes it the supported way; run it before this tool, which then finds nothing of it");
        Mark("installer", "the section takes its own records under its packed code " + packed +
                              " (Installer\\Products, Features, UpgradeCodes, UserData\\...\\Products) and its own " +
                              "values in the component keys, which go once no product holds one; never Windows " +
                              "Installer's own keys or folder, nor a component key whole");
        for (const ValueItem* value : diff_.newValues) {
            if (UpperCopy(value->name) != "LOCALPACKAGE" || UpperCopy(value->key).find(packed) == std::string::npos) continue;
            Mark("installer", "its cached package " + value->data.substr(0, value->data.find('\0')) +
                                  " (LocalPackage) has a name drawn anew on each machine: the section cannot name it");
        }
    }
}

void Drafter::Values() {
    for (const ValueItem* value : diff_.newValues) {
        const std::string key = UpperCopy(value->key);
        const bool inParent = parentKeys_.count(key) != 0;
        // Tested before the new-key test below, which would otherwise pass over these values
        // without a note.
        if (installerKeys_.count(key) != 0) {
            Mark("stays", "value " + value->key + "\\" + value->name + " in a key of Windows Installer's own");
            continue;
        }
        // These keys may be new and yet are not deleted with their contents: a kept key stays, and
        // a component key goes only once it is empty. Their values therefore get commands one by
        // one.
        const bool inKey = keptKeys_.count(key) != 0 || componentKeys_.count(key) != 0;
        // The command or note for the key, or for one above it, already accounts for the value.
        // Values added to a key that was there before go on to the tests below.
        if (newKeys_.Contains(key) && !inKey && !inParent) continue;
        const KeyName name = SplitKey(value->key);
        if (RefuseValueKey(name.key, CleanKeyPath(name.path)) != KeyRefusal::None) {
            Mark("stays", "value " + value->key + "\\" + value->name + " of a root key");
            continue;
        }
        // Built without Add, which would put the line into the shared section whenever the options
        // name one; Mark keeps it a note in either case.
        if (inParent) {
            // A value of a key the products share is theirs too: the shared
            // section runs while other products may still read it.
            std::string line = "REGKILLVALUE";
            AppendToken(line, name.root, false);
            AppendToken(line, name.path, true);
            if (AppendToken(line, value->name, false)) {
                Mark("shared", "a value in a key the family shares, for every product: " + line);
            }
            continue;
        }
        Add(kValues, false, "REGKILLVALUE", {{name.root, false}, {name.path, true}, {value->name, false}});
    }
}

// A list that gained entries loses them again; any other change is the
// author's to judge.
bool Drafter::ListEntries(const ChangedValue& change) {
    std::vector<std::string> old, now;
    // False hands the change back to Changes, which then notes the old and the new data; no
    // command has been added at that point.
    if (change.before->type != kRegMultiSz || change.after->type != kRegMultiSz ||
        !SplitMultiString(change.before->data, old) || !SplitMultiString(change.after->data, now)) {
        return false;
    }
    // Compared in upper case, so an entry whose letter case alone changed counts as kept, not as
    // added.
    std::unordered_set<std::string> oldUpper, nowUpper;
    for (const std::string& entry : old) oldUpper.insert(UpperCopy(entry));
    for (const std::string& entry : now) nowUpper.insert(UpperCopy(entry));
    std::vector<std::string> added;
    bool keptOne = false;
    for (const std::string& entry : now) {
        if (oldUpper.count(UpperCopy(entry)) == 0) added.push_back(entry);
    }
    for (const std::string& entry : old) keptOne = keptOne || nowUpper.count(UpperCopy(entry)) != 0;
    // With no old entry left, the list was replaced rather than extended, and taking the new
    // entries out would not bring the old ones back. A list that was empty before ends here too.
    if (added.empty() || !keptOne) return false;
    const KeyName name = SplitKey(change.after->key);
    for (const std::string& entry : added) {
        Add(kLists, false, "REGKILLMULTI",
            {{name.root, false}, {name.path, true}, {change.after->name, false}, {entry, false}});
    }
    // From {a, b} to {a, b, c}, 1 + 2 equals 3 and the command for c is enough. From {a, b} to {a,
    // c}, 1 + 2 is not 2: removing c leaves b missing, so a note goes with the command.
    if (added.size() + old.size() != now.size()) {
        Mark("changed", "list " + change.after->key + "\\" + change.after->name + " lost or reordered entries: was " +
                            DescribeValueData(*change.before) + ", now " + DescribeValueData(*change.after));
    }
    return true;
}

// Apart from the entries a list gained, everything here ends as a note and nothing is undone.
void Drafter::Changes() {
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
    // Kept apart from the other notes, so that Write can put the noise after all of them.
    if (options_.keepNoise) {
        for (const NoiseSeen& seen : diff_.noise) noise_.push_back("noise: " + seen.item + " (" + seen.why + ")");
    }
}
}  // namespace ovrin::cleanscript::drafting
