// The read-only forms of DeleteRegValue, DeleteRegKeyTree(IfEmpty) and
// DeleteDriverSubkeys (RegistryDelete.cpp).
#include "actions/ParentKey.h"
#include "actions/RegistryActions.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "actions/RegistryValueData.h"
#include "actions/WouldGo.h"
#include "script/ScriptText.h"

namespace ovrin {

// The query passes no buffers, so it asks only whether the value exists and never reads its data.
// The key is opened with RegistryKey's default full access, so a value in a key the user may only
// read gives false, as does a path the guard refuses.
bool RegValueWouldGo(HKEY root, const std::string& path, const std::string& name) {
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return false;
    RegistryKey key(root, *clean);
    return key.IsOpen() &&
           RegQueryValueExA(key.Handle(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::optional<DeletableKey> KeyTreeWouldGo(HKEY root, const std::string& path) {
    std::optional<DeletableKey> key = GuardKeyTree(root, path);
    if (!key) return std::nullopt;
    // The walk lists each key with this access and never follows a link.
    const RegistryKey there(key->Root(), key->Path(), kListingAccess, NoFollowOptions());
    if (!there.IsOpen()) return std::nullopt;
    return key;
}

namespace {

// As DeleteIfEmptyBelow walks: every subkey, a lone Shared going whole,
// links removed as links; true when the key would stay.
bool StaysIfEmpty(HKEY parent, const std::string& name, const std::string& relative,
                  std::vector<std::string>& kept) {
    RegistryKey key(parent, name, kListingAccess, NoFollowOptions());
    if (!key.IsOpen()) {
        // A failed open does not tell a missing key from one that refuses access, so KeyStillThere
        // decides. A key that is there but cannot be listed counts as staying, and so keeps every
        // key above it.
        const bool stays = KeyStillThere(parent, name);
        if (stays) kept.push_back(relative);
        return stays;
    }
    if (IsLinkKey(key.Handle())) return false;
    const bool holdsValue = KeyHoldsValue(key.Handle());
    // Only keys that stay on their own account are listed, not those held by a subkey. If the
    // named key holds nothing and its subkey B holds a value, kept gets "B" alone, yet both calls
    // return true.
    if (holdsValue) kept.push_back(relative);
    const std::vector<std::string> subkeys = EnumSubkeyNames(key.Handle(), 256);
    bool subkeyStays = false;
    // A lone "Shared" is not walked, so values inside it keep nothing. Next to any other subkey it
    // is walked like the rest.
    if (subkeys.size() != 1 || subkeys[0] != "Shared") {
        for (const std::string& subkey : subkeys) {
            const std::string below = relative == "." ? subkey : relative + "\\" + subkey;
            // The call stands left of || so that it runs for every subkey. The other way round,
            // the first one that stays would end the walk and its later siblings would be missing
            // from kept.
            subkeyStays = StaysIfEmpty(key.Handle(), subkey, below, kept) || subkeyStays;
        }
    }
    return holdsValue || subkeyStays;
}

}  // namespace

// An empty list means that nothing would stay or that the parent did not open.
std::vector<std::string> KeysKeptIfEmpty(const DeletableKey& key) {
    std::vector<std::string> kept;
    const ParentKey parent(key);
    if (parent.Handle() != nullptr) StaysIfEmpty(parent.Handle(), parent.Name(), ".", kept);
    return kept;
}

// Nothing is returned for a refused path or a key that does not open; an empty list means that no
// subkey matches or that the match text is empty.
std::optional<std::vector<DriverSubkey>> DriverSubkeysWouldGo(HKEY root, const std::string& path,
                                                              const std::string& valueName,
                                                              const std::string& matchText) {
    std::vector<DriverSubkey> found;
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return std::nullopt;
    if (matchText.empty()) return found;
    const std::string match = UpperCopy(matchText);
    UnlinkedKey key(root, *clean, kListingAccess);
    if (key.Handle() == nullptr) return std::nullopt;
    for (const std::string& name : EnumSubkeyNames(key.Handle(), 256)) {
        if (!DriverSubkeyMatches(key.Handle(), name, valueName, match)) continue;
        const std::string subkey = *clean + "\\" + name;
        // A matching subkey that the guard refuses is still listed, with false beside its path.
        found.push_back({subkey, GuardKeyTree(root, subkey).has_value()});
    }
    return found;
}

}  // namespace ovrin
