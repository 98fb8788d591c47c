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

#include "actions/ParentKey.h"
#include "actions/RegistryActions.h"
#include "actions/RegistryGuard.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "actions/RegistryValueData.h"
#include "script/CommandOutcome.h"
#include "script/ScriptText.h"

namespace ovrin {

bool KeyStillThere(HKEY parent, const std::string& name) {
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExA(parent, name.c_str(), NoFollowOptions(), KEY_QUERY_VALUE, &key);
    if (key != nullptr) RegCloseKey(key);
    return opened != ERROR_FILE_NOT_FOUND;
}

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

// Text types hold data when their text is not empty; other types when
// they hold any byte.
bool DefaultValueHoldsData(HKEY key) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, "", nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return true;
    std::vector<BYTE> data(size + 1, 0);
    if (RegQueryValueExA(key, "", nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return true;
    return data[0] != 0;
}

}  // namespace

// Any value with a name, wherever it stands in the list, and the unnamed
// default value when it holds data (an empty text, as installers often
// leave, does not count). A name too long for the buffer is a name all
// the same.
bool KeyHoldsValue(HKEY key) {
    for (DWORD index = 0;; ++index) {
        char name[256] = {};
        DWORD length = sizeof name - 1;
        const LONG result = RegEnumValueA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) return true;
        if (result != ERROR_SUCCESS) return false;
        if (name[0] != '\0' || DefaultValueHoldsData(key)) return true;
    }
}

namespace {

bool HoldsSubkey(HKEY key) {
    DWORD subkeys = 0;
    if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS) {
        return true;  // not known to be empty
    }
    return subkeys != 0;
}

// Every subkey is walked, whatever its siblings hold; a key goes only when,
// after that, it holds neither a value nor a subkey. What is left keeps the
// keys above it, nothing more. A lone "Shared" goes with everything in it,
// as the folder rule takes a lone Shared folder. The key's own deletion is
// asked for only once it is seen empty: on the 95 family it would take
// along whatever is still in it.
int DeleteIfEmptyBelow(HKEY parent, const std::string& name) {
    {
        RegistryKey key(parent, name, kListingAccess, NoFollowOptions());
        if (!key.IsOpen()) return KeyStillThere(parent, name) ? kKept : 0;
        if (!IsLinkKey(key.Handle())) {
            const std::vector<std::string> subkeys = EnumSubkeyNames(key.Handle(), 256);
            if (subkeys.size() == 1 && subkeys[0] == "Shared") {
                DeleteTreeBelow(key.Handle(), subkeys[0]);
            } else {
                for (const std::string& subkey : subkeys) DeleteIfEmptyBelow(key.Handle(), subkey);
            }
            if (KeyHoldsValue(key.Handle()) || HoldsSubkey(key.Handle())) return kKept;
        }
    }
    return DeleteKeyItself(parent, name) == ERROR_SUCCESS || !KeyStillThere(parent, name) ? 0 : kKept;
}

// A key deletion is told by what it changed: the tree walk's calls fail
// for many reasons on the way without the key staying.
class KeyDeletionReport {
public:
    explicit KeyDeletionReport(const DeletableKey& key)
        : key_(key), heard_(OutcomesHeard()), was_(heard_ && RegKeyRemains(key.Root(), key.Path()) != 0) {}

    void Tell(int stoppedAt) const {
        if (!heard_) return;
        const std::string text = KeyText(key_.Root(), key_.Path());
        if (!was_) ReportOutcome(Outcome::NotThere, text);
        else if (RegKeyRemains(key_.Root(), key_.Path()) == 0) ReportOutcome(Outcome::Removed, text);
        else if (stoppedAt == kKept) ReportOutcome(Outcome::Kept, text);
        else ReportOutcome(Outcome::Left, text, "it could not be deleted");
    }

private:
    const DeletableKey& key_;
    bool heard_;
    bool was_;
};

}  // namespace

void DeleteKeyTree(const DeletableKey& key) {
    const KeyDeletionReport report(key);
    ParentKey parent(key);
    if (parent.Handle() != nullptr) DeleteTreeBelow(parent.Handle(), parent.Name());
    report.Tell(0);
}

int DeleteKeyTreeIfEmpty(const DeletableKey& key) {
    const KeyDeletionReport report(key);
    ParentKey parent(key);
    const int result = parent.Handle() != nullptr ? DeleteIfEmptyBelow(parent.Handle(), parent.Name()) : 0;
    report.Tell(result);
    return result;
}

void DeleteRegValue(HKEY root, const std::string& path, const std::string& name) {
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return;
    // A link on the way, or the key itself a link, is another key.
    UnlinkedKey key(root, *clean, KEY_ALL_ACCESS);
    LONG result = ERROR_FILE_NOT_FOUND;
    if (key.Handle() != nullptr) result = RegDeleteValueA(key.Handle(), name.c_str());
    else if (RegKeyRemains(root, *clean) != 0) result = ERROR_ACCESS_DENIED;
    const std::string text = KeyText(root, *clean) + ", value \"" + name + "\"";
    if (result == ERROR_SUCCESS) ReportOutcome(Outcome::Removed, text);
    else if (result == ERROR_FILE_NOT_FOUND) ReportOutcome(Outcome::NotThere, text);
    else ReportOutcome(Outcome::Left, text, "error " + std::to_string(result));
}

void DeleteRegKeyTree(HKEY root, const std::string& path) {
    if (const std::optional<DeletableKey> key = GuardKeyTree(root, path)) DeleteKeyTree(*key);
}

int DeleteRegKeyTreeIfEmpty(HKEY root, const std::string& path) {
    const std::optional<DeletableKey> key = GuardKeyTree(root, path);
    return key ? DeleteKeyTreeIfEmpty(*key) : 0;
}

void DeleteDriverSubkeys(HKEY root, const std::string& path, const std::string& valueName,
                         const std::string& matchText) {
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (matchText.empty() || !clean) return;
    const std::string match = UpperCopy(matchText);
    // A link named here would lead into a key the script never named.
    UnlinkedKey key(root, *clean, kListingAccess);
    if (key.Handle() == nullptr) return;
    // All names first: deleting while enumerating would shift the indexes
    // and skip the subkey after each one deleted.
    const std::vector<std::string> subkeys = EnumSubkeyNames(key.Handle(), 256);
    for (const std::string& name : subkeys) {
        if (!DriverSubkeyMatches(key.Handle(), name, valueName, match)) continue;
        // Each subkey passes the guard on its own: below HKEY_LOCAL_MACHINE
        // or a control set a subkey may be a protected key itself.
        if (const std::optional<DeletableKey> subkey = GuardKeyTree(root, *clean + "\\" + name)) {
            DeleteKeyTree(*subkey);
        }
    }
}

}  // namespace ovrin
