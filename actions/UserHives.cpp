#include "actions/UserHives.h"

#include "actions/AccountCalls.h"

namespace ovrin {

namespace {

const UserHives* g_active = nullptr;
HiveListener* g_listener = nullptr;

bool KeyOpens(const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_USERS, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// A name below HKEY_USERS that nothing uses: a run that was killed may
// have left its own behind, loaded until the restart.
std::string FreeHiveName() {
    const std::string stem = "OvrinCleanTool-" + std::to_string(GetCurrentProcessId()) + "-";
    unsigned n = 1;
    // A name that opens for no reason at all stops the search after a while:
    // the load under the last one then fails and tells why.
    while (n < 1000 && KeyOpens(stem + std::to_string(n))) ++n;
    return stem + std::to_string(n);
}

std::string WhoseHive(const UserProfile& profile) {
    return profile.userName.empty() ? profile.id : profile.userName + " (" + profile.id + ")";
}

}  // namespace

std::string UserHive::Text() const { return "HKEY_USERS\\" + profile.id; }

std::string UserHive::Describe() const { return WhoseHive(profile) + ", profile " + profile.profilePath; }

std::string MissedHive::Describe() const {
    return WhoseHive(profile) + ", profile " + profile.profilePath + ": " + profile.hiveFile +
           " could not be loaded, error " + std::to_string(error);
}

UserHives::UserHives() {
    for (const UserProfile& profile : OtherUserProfiles()) Reach(profile);
    g_active = this;
}

UserHives::~UserHives() { Release(); }

void UserHives::Reach(const UserProfile& profile) {
    UserHive hive;
    hive.profile = profile;
    hive.keyName = profile.id;
    // A hive in use is loaded under its id; loading its file again would
    // fail, as the system holds it without sharing.
    if (RegOpenKeyExA(HKEY_USERS, hive.keyName.c_str(), 0, KEY_READ, &hive.root) == ERROR_SUCCESS) {
        reached_.push_back(hive);
        return;
    }
    if (!privileges_) privileges_.reset(new HivePrivileges());
    hive.keyName = FreeHiveName();
    LONG result = RegLoadKeyA(HKEY_USERS, hive.keyName.c_str(), profile.hiveFile.c_str());
    if (result == ERROR_SUCCESS) {
        result = RegOpenKeyExA(HKEY_USERS, hive.keyName.c_str(), 0, KEY_READ, &hive.root);
        if (result != ERROR_SUCCESS) RegUnLoadKeyA(HKEY_USERS, hive.keyName.c_str());
    }
    if (result != ERROR_SUCCESS) {
        // Wine leaves the name behind when the file is not a hive; Windows
        // does not, and the unload then fails harmlessly.
        if (KeyOpens(hive.keyName)) RegUnLoadKeyA(HKEY_USERS, hive.keyName.c_str());
        missed_.push_back({profile, result});
        return;
    }
    hive.loadedHere = true;
    reached_.push_back(hive);
}

// Every handle into a hive must be closed before it unloads: the system
// refuses to unload a hive that still has an open key.
std::vector<StuckHive> UserHives::Release() {
    std::vector<StuckHive> stuck;
    if (released_) return stuck;
    released_ = true;
    if (g_active == this) g_active = nullptr;
    for (UserHive& hive : reached_) {
        RegCloseKey(hive.root);
        hive.root = nullptr;
    }
    for (const UserHive& hive : reached_) {
        if (!hive.loadedHere) continue;
        const LONG result = RegUnLoadKeyA(HKEY_USERS, hive.keyName.c_str());
        if (result != ERROR_SUCCESS) stuck.push_back({hive.profile, hive.keyName, result});
    }
    reached_.clear();
    privileges_.reset();
    return stuck;
}

HiveListener* SetHiveListener(HiveListener* listener) {
    HiveListener* previous = g_listener;
    g_listener = listener;
    return previous;
}

HiveListener* CurrentHiveListener() { return g_listener; }

const std::vector<UserHive>& OtherUserHives() {
    static const std::vector<UserHive> none;
    return g_active != nullptr ? g_active->Reached() : none;
}

const std::vector<MissedHive>& MissedUserHives() {
    static const std::vector<MissedHive> none;
    return g_active != nullptr ? g_active->Missed() : none;
}

const UserHive* HiveOfRoot(HKEY handle) {
    if (handle == nullptr) return nullptr;
    for (const UserHive& hive : OtherUserHives()) {
        if (hive.root == handle) return &hive;
    }
    return nullptr;
}

}  // namespace ovrin
