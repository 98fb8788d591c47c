/*
 * Compares two snapshots by upper-cased path or identity and sorts each difference into the lists
 * of new, changed and removed items, or into the noise list. DiffSnapshots makes one Filter that
 * writes into the result, then runs the pass over files and the pass over keys and values. Each
 * pass indexes both sides, goes through the later snapshot for what is new or changed, and through
 * the earlier one for what went. The result holds pointers to items of the snapshots, not copies,
 * so both must outlive it with their vectors unchanged.
 */
#include "tools/cleanscript/SnapshotDiff.h"

#include <algorithm>
#include <unordered_set>

#include "script/ScriptText.h"
#include "tools/cleanscript/NoiseList.h"
#include "tools/cleanscript/PathIndex.h"

namespace ovrin::cleanscript {

namespace {

const char* const kClassesAliases[] = {
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES",
    "HKEY_CURRENT_USER\\SOFTWARE\\CLASSES",
};

// Only the whole root counts. A snapshot that walked just one key beneath HKEY_CLASSES_ROOT does
// not show all classes there, so the alias keys must then stay in the diff.
bool WalkedClassesRoot(const Snapshot& snapshot) {
    for (const std::string& root : snapshot.keyRoots) {
        if (UpperCopy(root) == "HKEY_CLASSES_ROOT") return true;
    }
    return false;
}

class Filter {
public:
    Filter(const Snapshot& before, const Snapshot& after, SnapshotDiff& diff)
        : windows_(after.windowsFolder), diff_(diff),
          skipAliases_(WalkedClassesRoot(before) && WalkedClassesRoot(after)) {}

    // False for an item the draft leaves out; a noise place is noted.
    bool Keep(char change, const std::string& path) const {
        if (skipAliases_) {
            for (const char* alias : kClassesAliases) {
                if (PathWithin(path, alias)) return false;
            }
        }
        const NoisePlace* place = FindNoisePlace(path, windows_);
        if (place == nullptr) return true;
        diff_.noise.push_back(NoiseSeen{std::string(1, change) + " " + path, place->why});
        return false;
    }

private:
    std::string windows_;
    SnapshotDiff& diff_;
    bool skipAliases_;
};

template <typename Item, typename IdentityOf>
PathIndex<Item, IdentityOf> Index(const std::vector<Item>& items, IdentityOf identityOf) {
    PathIndex<Item, IdentityOf> index(identityOf);
    index.Reserve(items.size());
    for (const Item& item : items) index.Insert(item);
    return index;
}

std::string FileIdentity(const FileItem& item) { return UpperCopy(item.path); }
std::string KeyIdentity(const KeyItem& item) { return UpperCopy(item.path); }

void DiffFiles(const Snapshot& before, const Snapshot& after, const Filter& filter, SnapshotDiff& diff) {
    const auto old = Index(before.files, FileIdentity);
    const auto now = Index(after.files, FileIdentity);
    for (const FileItem& item : after.files) {
        const FileItem* found = old.Find(FileIdentity(item));
        const char change = found == nullptr ? '+' : '~';
        if (found != nullptr) {
            const FileItem& was = *found;
            // A change of kind counts for all items, such as a folder replaced by a link. Size and
            // time are compared for files alone, because a folder's time moves whenever an entry
            // is added to it or taken away.
            const bool changed = was.kind != item.kind ||
                                 (item.kind == FileKind::File && (was.size != item.size || was.writeTime != item.writeTime));
            if (changed && filter.Keep(change, item.path)) diff.changedFiles.push_back(ChangedFile{&was, &item});
        } else if (filter.Keep(change, item.path)) {
            diff.newFiles.push_back(&item);
        }
    }
    // Parents before children, whatever order the snapshot's lines came in.
    std::stable_sort(diff.newFiles.begin(), diff.newFiles.end(),
                     [](const FileItem* a, const FileItem* b) { return LessByUpperPath(a->path, b->path); });
    // Collects what went, so that only the top of a removed tree is reported. With C:\A and C:\A\B
    // both gone, C:\A is reported, as C: is not in the index, and C:\A\B is passed over because
    // its parent is. This needs parents before children in the earlier snapshot, the order in
    // which the walk records them.
    auto gone = Index(std::vector<FileItem>(), FileIdentity);
    for (const FileItem& item : before.files) {
        if (now.Contains(FileIdentity(item))) continue;
        // Inserted before the filter is asked, so the contents of a removed noise folder are
        // covered by that folder's single note.
        gone.Insert(item);
        if (!gone.Contains(UpperCopy(ParentPath(item.path))) && filter.Keep('-', item.path)) {
            diff.removedFiles.push_back(&item);
        }
    }
}

void DiffKeys(const Snapshot& before, const Snapshot& after, const Filter& filter, SnapshotDiff& diff) {
    const auto old = Index(before.keys, KeyIdentity);
    const auto now = Index(after.keys, KeyIdentity);
    for (const KeyItem& key : after.keys) {
        if (!old.Contains(KeyIdentity(key)) && filter.Keep('+', key.path)) diff.newKeys.push_back(&key);
    }
    std::stable_sort(diff.newKeys.begin(), diff.newKeys.end(),
                     [](const KeyItem* a, const KeyItem* b) { return LessByUpperPath(a->path, b->path); });
    auto gone = Index(std::vector<KeyItem>(), KeyIdentity);
    for (const KeyItem& key : before.keys) {
        if (now.Contains(KeyIdentity(key))) continue;
        gone.Insert(key);
        if (!gone.Contains(UpperCopy(ParentPath(key.path))) && filter.Keep('-', key.path)) {
            diff.removedKeys.push_back(&key);
        }
    }
    const auto oldValues = Index(before.values, ValueIdentity);
    const auto nowValues = Index(after.values, ValueIdentity);
    for (const ValueItem& value : after.values) {
        const ValueItem* found = oldValues.Find(ValueIdentity(value));
        const std::string path = value.key + "\\" + value.name;
        if (found == nullptr) {
            if (filter.Keep('+', path)) diff.newValues.push_back(&value);
        } else if ((found->type != value.type || found->data != value.data) && filter.Keep('~', path)) {
            diff.changedValues.push_back(ChangedValue{found, &value});
        }
    }
    for (const ValueItem& value : before.values) {
        // Values of a key that went as a whole are left out, since the removed key stands for
        // them. Only a value missing from a key that is still there is reported.
        if (nowValues.Contains(ValueIdentity(value)) || !now.Contains(UpperCopy(value.key))) continue;
        if (filter.Keep('-', value.key + "\\" + value.name)) diff.removedValues.push_back(&value);
    }
}

}  // namespace

std::string ParentPath(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool PathWithin(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    const std::string upperPath = UpperCopy(path);
    std::string upperFolder = UpperCopy(folder);
    if (upperFolder.back() == '\\') upperFolder.pop_back();
    if (upperPath == upperFolder) return true;
    // The backslash check keeps the match to whole path parts: C:\ABC is not within C:\AB, but
    // C:\AB\C is. The size test comes first so that the index after the folder's length is valid.
    return upperPath.size() > upperFolder.size() && upperPath.compare(0, upperFolder.size(), upperFolder) == 0 &&
           upperPath[upperFolder.size()] == '\\';
}

// Letter case aside for the letters of ASCII: a parent sorts before what
// it holds, and nothing is copied for a comparison.
static char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool LessByUpperPath(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compared as unsigned, so that bytes above 0x7F sort after ASCII whether or not char is
        // signed. Other names may still stand between a parent and its contents: C:\A, C:\AB,
        // C:\A\X is the sorted order, as B is below the backslash.
        const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

std::uint64_t HashText(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    // FNV-1a in 64 bits: each byte is mixed in before the multiplication, which wraps around on
    // overflow. Without the cast a byte above 0x7F could be sign-extended and change the upper
    // bits too.
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// A line break can stand in neither a key's nor a value's name in a snapshot line.
std::string ValueIdentity(const ValueItem& value) { return UpperCopy(value.key + "\n" + value.name); }

SnapshotDiff DiffSnapshots(const Snapshot& before, const Snapshot& after) {
    SnapshotDiff diff;
    const Filter filter(before, after, diff);
    DiffFiles(before, after, filter, diff);
    DiffKeys(before, after, filter, diff);
    return diff;
}

}  // namespace ovrin::cleanscript
