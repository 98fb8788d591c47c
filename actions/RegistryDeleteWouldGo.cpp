// The decisions of DeleteRegValue, DeleteRegKeyTree(IfEmpty) and
// DeleteDriverSubkeys (RegistryDelete.cpp).
#include "actions/IfEmptyWalk.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "actions/RegistryValueData.h"
#include "actions/WouldGo.h"
#include "script/ScriptText.h"

namespace ovrin {

bool RegValueWouldGo(const GuardedKey& key, const std::string& name) {
    return key.Handle() != nullptr && !key.IsSystemValue(name) &&
           RegQueryValueExA(key.Handle(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// The walks list each key with this access and never follow a link.
KeyTree KeyTreeWouldGo(const GuardedKey& key) {
    if (key.Handle() == nullptr) return KeyTree::Missing;
    const RegistryKey there(key.Handle(), key.Name(), kListingAccess, NoFollowOptions());
    if (!there.IsOpen()) return KeyTree::Missing;
    return IsLinkKey(there.Handle()) ? KeyTree::Link : KeyTree::Tree;
}

namespace {

// The walk as the plan sees it: every deletion would succeed, and a key
// keeps a subkey only where the walk below it keeps one.
class KeptKeys : public IfEmptyWalk {
public:
    std::vector<std::string> kept;

protected:
    void DeleteWhole(HKEY, const std::string&, const std::string&) override {}
    bool DeleteEmpty(HKEY, const std::string&, const std::string&) override { return true; }
    bool HoldsSubkey(HKEY, bool subkeyStays) override { return subkeyStays; }
    void Kept(const std::string& relative) override { kept.push_back(relative); }
};

}  // namespace

std::vector<std::string> KeysKeptIfEmpty(const GuardedKey& key) {
    KeptKeys walk;
    if (key.Handle() != nullptr) walk.Walk(key.Handle(), key.Name(), ".");
    return walk.kept;
}

// All names first: deleting while enumerating would shift the indexes and
// skip the subkey after each one deleted.
std::optional<std::vector<std::string>> DriverSubkeysWouldGo(HKEY root, const std::string& path,
                                                             const std::string& valueName,
                                                             const std::string& matchText, KeyVerdict* why) {
    // A link named here would lead into a key the script never named.
    const GuardedKey key(root, path, kListingAccess);
    if (why != nullptr) *why = key.Why();
    if (key.Why().refusal != KeyRefusal::None) return std::nullopt;
    std::vector<std::string> found;
    if (matchText.empty()) return found;
    if (key.Handle() == nullptr) return std::nullopt;
    const std::string match = UpperCopy(matchText);
    for (const std::string& name : EnumSubkeyNames(key.Handle(), 256)) {
        if (DriverSubkeyMatches(key.Handle(), name, valueName, match)) found.push_back(key.Path() + "\\" + name);
    }
    return found;
}

}  // namespace ovrin
