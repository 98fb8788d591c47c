// Deleting registry values and key trees. Every tree starts at a key the
// guard let through. A key is first deleted as it is, which removes a key
// without subkeys (most keys of a tree) in one call; only when that fails
// are its subkeys listed and deleted, each before the key that holds them.
// RegDeleteKeyA takes the subkeys along on Windows 95 but refuses a key
// that still has subkeys on NT, so the walk relies on neither. A link met
// anywhere in a tree is removed as a link and never walked.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/GuardedKey.h"
#include "actions/IfEmptyWalk.h"
#include "actions/RegistryActions.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "actions/UndoRecord.h"
#include "actions/WouldGo.h"
#include "script/CommandOutcome.h"

namespace ovrin {

namespace {

// What the walk gives back when the named key stays.
const int kKept = 16;

void DeleteTreeBelow(HKEY parent, const std::string& name) {
    if (DeleteKeyItself(parent, name) == ERROR_SUCCESS) return;
    {
        RegistryKey key(parent, name, kListingAccess, NoFollowOptions());
        // A link that cannot be deleted stays, and is not walked.
        if (!key.IsOpen() || IsLinkKey(key.Handle())) return;
        for (const std::string& subkey : EnumSubkeyNames(key.Handle(), 256)) {
            DeleteTreeBelow(key.Handle(), subkey);
        }
    }
    DeleteKeyItself(parent, name);
}

bool HoldsSubkey(HKEY key) {
    DWORD subkeys = 0;
    if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS) {
        return true;  // not known to be empty
    }
    return subkeys != 0;
}

// The walk as the action makes it: what stays is read from the registry.
// Each key it deletes goes on the undo file first, as it is then.
class DeletingWalk : public IfEmptyWalk {
public:
    DeletingWalk(HKEY root, const std::string& path) : root_(root), path_(path) {}

protected:
    void DeleteWhole(HKEY parent, const std::string& name, const std::string& relative) override {
        if (RecordKeyTree(parent, name, root_, Below(relative))) DeleteTreeBelow(parent, name);
    }
    bool DeleteEmpty(HKEY parent, const std::string& name, const std::string& relative) override {
        if (!RecordKeyTree(parent, name, root_, Below(relative))) return false;
        return DeleteKeyItself(parent, name) == ERROR_SUCCESS || !KeyStillThere(parent, name);
    }
    bool HoldsSubkey(HKEY key, bool) override { return ovrin::HoldsSubkey(key); }

private:
    std::string Below(const std::string& relative) const { return relative == "." ? path_ : path_ + "\\" + relative; }

    HKEY root_;
    const std::string& path_;
};

// A key deletion is told by what it changed: the tree walk's calls fail
// for many reasons on the way without the key staying.
class KeyDeletionReport {
public:
    KeyDeletionReport(HKEY root, const std::string& path)
        : root_(root), path_(path), heard_(OutcomesHeard()), was_(heard_ && RegKeyRemains(root, path) != 0) {}

    void Tell(int stoppedAt, bool recorded = true) const {
        if (!heard_) return;
        const std::string text = KeyText(root_, path_);
        if (!was_) ReportOutcome(Outcome::NotThere, text);
        else if (RegKeyRemains(root_, path_) == 0) ReportOutcome(Outcome::Removed, text);
        else if (!recorded) ReportOutcome(Outcome::Left, text, kNotInUndoFile);
        else if (stoppedAt == kKept) ReportOutcome(Outcome::Kept, text);
        else ReportOutcome(Outcome::Left, text, "it could not be deleted");
    }

private:
    HKEY root_;
    const std::string& path_;
    bool heard_;
    bool was_;
};

}  // namespace

void GuardedKey::DeleteTree() const {
    const KeyDeletionReport report(root_, path_);
    const bool recorded = Handle() == nullptr || RecordKeyTree(Handle(), name_, root_, path_);
    if (Handle() != nullptr && recorded) DeleteTreeBelow(Handle(), name_);
    report.Tell(0, recorded);
}

int GuardedKey::DeleteTreeIfEmpty() const {
    const KeyDeletionReport report(root_, path_);
    DeletingWalk walk(root_, path_);
    const int result = Handle() != nullptr && walk.Walk(Handle(), name_, ".") ? kKept : 0;
    report.Tell(result);
    return result;
}

void DeleteRegValue(HKEY root, const std::string& path, const std::string& name) {
    // A link on the way, or the key itself a link, is another key.
    GuardedKey(root, path).DeleteValue(name);
}

void DeleteRegKeyTree(HKEY root, const std::string& path) {
    if (const std::optional<DeletableKey> key = GuardKeyTree(root, path)) GuardedKey(*key).DeleteTree();
}

int DeleteRegKeyTreeIfEmpty(HKEY root, const std::string& path) {
    const std::optional<DeletableKey> key = GuardKeyTree(root, path);
    return key ? GuardedKey(*key).DeleteTreeIfEmpty() : 0;
}

// Each subkey passes the guard on its own: below HKEY_LOCAL_MACHINE or a
// control set a subkey may be a protected key itself.
void DeleteDriverSubkeys(HKEY root, const std::string& path, const std::string& valueName,
                         const std::string& matchText) {
    const std::optional<std::vector<std::string>> subkeys = DriverSubkeysWouldGo(root, path, valueName, matchText);
    if (!subkeys) return;
    for (const std::string& subkey : *subkeys) {
        if (const std::optional<DeletableKey> key = GuardKeyTree(root, subkey)) GuardedKey(*key).DeleteTree();
    }
}

}  // namespace ovrin
