#include "actions/UserProfiles.h"

#include <windows.h>

#include <set>

#include "actions/AccountCalls.h"
#include "actions/Platform.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryValueData.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// Where each family lists its profiles, and the hive file in each.
struct ProfileStore {
    const char* list;
    const char* hiveFile;
};

const ProfileStore kNtProfiles = {"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", "NTUSER.DAT"};
const ProfileStore k95Profiles = {"Software\\Microsoft\\Windows\\CurrentVersion\\ProfileList", "USER.DAT"};

// The 95 family keeps one set of settings for everybody unless user
// profiles are turned on; the list may outlive the switch.
bool ProfilesOn95() {
    const RegistryKey logon(HKEY_LOCAL_MACHINE, "Network\\Logon", KEY_READ);
    if (!logon.IsOpen()) return false;
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG error = 0;
    if (!ReadValueData(logon.Handle(), "UserProfiles", type, data, error)) return false;
    for (BYTE byte : data) {
        if (byte != 0) return true;
    }
    return false;
}

std::string Expanded(const std::string& text) {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = ExpandEnvironmentStringsA(text.c_str(), buffer, MAX_PATH);
    return length == 0 || length > MAX_PATH ? text : std::string(buffer);
}

std::string ProfileFolder(HKEY entry) {
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG error = 0;
    if (!ReadValueData(entry, "ProfileImagePath", type, data, error)) return std::string();
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::string();
    std::string folder = FirstText(data);
    if (type == REG_EXPAND_SZ) folder = Expanded(folder);
    // A name that starts at the end follows a backslash that is not a
    // double-byte character's trail byte.
    while (!folder.empty() && NameStartAnsi(folder) == folder.size()) folder.erase(folder.size() - 1);
    return folder;
}

// The 95 family names a profile by its user: the id says it all.
std::string AccountName(HKEY entry, bool family95) {
    if (family95) return std::string();
    DWORD type = 0;
    std::vector<BYTE> sid;
    LONG error = 0;
    if (!ReadValueData(entry, "Sid", type, sid, error) || type != REG_BINARY) return std::string();
    return AccountNameOfSid(sid);
}

// The name of the running user's hive below HKEY_USERS.
std::string OwnId(bool family95) {
    if (!family95) return RunningAccountSid();
    char name[256] = {};
    DWORD size = sizeof name - 1;
    return GetUserNameA(name, &size) ? std::string(name) : std::string();
}

}  // namespace

std::vector<UserProfile> OtherUserProfiles() {
    const bool family95 = CurrentPlatform().family95;
    if (family95 && !ProfilesOn95()) return {};
    const ProfileStore& store = family95 ? k95Profiles : kNtProfiles;
    const RegistryKey list(HKEY_LOCAL_MACHINE, store.list, KEY_READ);
    if (!list.IsOpen()) return {};
    std::set<std::string> seen{UpperCopy(OwnId(family95))};
    std::set<std::string> files;
    std::vector<UserProfile> profiles;
    for (const std::string& id : EnumSubkeyNames(list.Handle(), 256)) {
        const RegistryKey entry(list.Handle(), id, KEY_READ);
        if (!entry.IsOpen()) continue;
        UserProfile profile;
        profile.id = id;
        profile.profilePath = ProfileFolder(entry.Handle());
        if (profile.profilePath.empty()) continue;
        profile.hiveFile = profile.profilePath + "\\" + store.hiveFile;
        if (!seen.insert(UpperCopy(id)).second || !files.insert(UpperCopy(profile.hiveFile)).second) continue;
        profile.userName = AccountName(entry.Handle(), family95);
        profiles.push_back(profile);
    }
    return profiles;
}

}  // namespace ovrin
