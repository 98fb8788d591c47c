// The hives of other users that /allusers reaches: which profiles count
// on each family, that the privileges a load needs are on only while a
// hive loaded here stays and are as before afterwards, and that the guards
// judge a key of another user's hive exactly as the running user's own
// while reports name it by that user's hive.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/AccountCalls.h"
#include "actions/Platform.h"
#include "actions/RegistryGuard.h"
#include "actions/RootKeyHandle.h"
#include "actions/UserHives.h"
#include "actions/UserProfiles.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin::test {
namespace {

const char kNtProfiles[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
const char k95Profiles[] = "Software\\Microsoft\\Windows\\CurrentVersion\\ProfileList";
// Parent of every profile folder these tests make. TearDown removes it whole, so nothing may be
// kept there between tests.
const char kFolder[] = "C:\\ovrin-user-hives";
// Stands under HKEY_CURRENT_USER only while ProfileOnDisk saves it as a hive file.
const char kSource[] = "Software\\OvrinUserHivesSource";

// Whether the process token has `name` enabled now.
bool PrivilegeOn(const char* name) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    // A token list larger than this makes GetTokenInformation fail, and the answer is then false,
    // the same as for a privilege that is off.
    BYTE buffer[4096] = {};
    DWORD size = 0;
    LUID luid = {};
    bool on = false;
    if (GetTokenInformation(token, TokenPrivileges, buffer, sizeof buffer, &size) &&
        LookupPrivilegeValueA(nullptr, name, &luid)) {
        const TOKEN_PRIVILEGES& all = *reinterpret_cast<TOKEN_PRIVILEGES*>(buffer);
        for (DWORD i = 0; i < all.PrivilegeCount; ++i) {
            const LUID& each = all.Privileges[i].Luid;
            if (each.LowPart == luid.LowPart && each.HighPart == luid.HighPart) {
                on = (all.Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) != 0;
            }
        }
    }
    CloseHandle(token);
    return on;
}

// Saving a key to a file needs the backup privilege, loading or unloading a hive the restore
// privilege, so the two are switched together.
void SetPrivileges(bool on) {
    for (const char* name : {SE_BACKUP_NAME, SE_RESTORE_NAME}) SetPrivilege(name, on);
}

// Registers made-up profiles in the machine's profile lists, with or without a hive file behind
// them, and undoes it all in TearDown. What a test adds must go through Register or ProfileInUse,
// since cleanup knows only the names these record.
class UserHivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDirectoryA(kFolder, nullptr);
        // Both start off, so a test that finds one on knows that the code under test enabled it.
        SetPrivileges(false);
    }
    void TearDown() override {
        // A test ends with the privileges in either state, and unloading fails without them.
        SetPrivileges(true);
        for (const std::string& id : loaded_) RegUnLoadKeyA(HKEY_USERS, id.c_str());
        SetPrivileges(false);
        // RegDeleteKeyA refuses a key that has subkeys; Register puts only a value in each entry.
        for (const std::string& entry : entries_) RegDeleteKeyA(HKEY_LOCAL_MACHINE, entry.c_str());
        HKEY logon = nullptr;
        // Only the 95 family test is sure to have this key, so a failed open is simply passed
        // over. The value alone is deleted, as the key may belong to the prefix.
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Network\\Logon", 0, KEY_ALL_ACCESS, &logon) == ERROR_SUCCESS) {
            RegDeleteValueA(logon, "UserProfiles");
            RegCloseKey(logon);
        }
        RemoveTree(kFolder);
    }

    std::string Folder(const std::string& id) const { return std::string(kFolder) + "\\" + id; }

    void Register(const char* list, const std::string& id, const std::string& folder) {
        // Makes one level only: the parent has to exist, as kFolder does after SetUp. A folder
        // already there is fine, which lets two entries share one.
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string entry = std::string(list) + "\\" + id;
        SetText(HKEY_LOCAL_MACHINE, entry, "ProfileImagePath", folder);
        entries_.push_back(entry);
    }

    // A profile with a hive file holding one key; the privileges are as
    // they were before.
    std::string ProfileOnDisk(const std::string& id) {
        // Ends with both privileges off, so a test that wants them on must enable them after this
        // call.
        Register(kNtProfiles, id, Folder(id));
        const std::string file = Folder(id) + "\\NTUSER.DAT";
        SetPrivileges(true);
        // The saved key becomes the root of the hive, so its own path drops out: once the file is
        // loaded under an id, this value is found at HKEY_USERS\id\Software\OvrinProduct.
        SetText(HKEY_CURRENT_USER, std::string(kSource) + "\\Software\\OvrinProduct", "Dir", "C:\\x");
        HKEY source = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kSource, 0, KEY_ALL_ACCESS, &source));
        // RegSaveKeyA fails when the file already exists.
        DeleteFileA(file.c_str());
        EXPECT_EQ(ERROR_SUCCESS, RegSaveKeyA(source, file.c_str(), nullptr));
        RegCloseKey(source);
        RegDeleteTreeA(HKEY_CURRENT_USER, kSource);
        SetPrivileges(false);
        return file;
    }

    // Loads the hive under the profile's own id, as it stands while that user is logged on. The id
    // is recorded only after the load succeeds, so TearDown unloads just what was loaded here.
    void ProfileInUse(const std::string& id) {
        const std::string file = ProfileOnDisk(id);
        SetPrivileges(true);
        ASSERT_EQ(ERROR_SUCCESS, RegLoadKeyA(HKEY_USERS, id.c_str(), file.c_str()));
        SetPrivileges(false);
        loaded_.push_back(id);
    }

    std::vector<std::string> entries_;
    std::vector<std::string> loaded_;
};

// Keeps the order of the profiles, so comparing the result checks order as well as content.
std::vector<std::string> Ids(const std::vector<UserProfile>& profiles) {
    std::vector<std::string> ids;
    for (const UserProfile& profile : profiles) ids.push_back(profile.id);
    return ids;
}

TEST_F(UserHivesTest, NtProfilesSkipTheRunningUserAndEachHiveFileTwice) {
    const std::string own = RunningAccountSid();
    // An empty SID would let the filter below miss the running user's entry, and the test would
    // prove nothing about it.
    ASSERT_FALSE(own.empty()) << "Wine tells the running account's SID";
    HKEY entry = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kNtProfiles) + "\\" + own).c_str(), 0,
                                           KEY_READ, &entry))
        << "the prefix lists the running user's profile";
    RegCloseKey(entry);
    Register(kNtProfiles, "S-1-5-21-0-0-0-1901", Folder("a"));
    Register(kNtProfiles, "S-1-5-21-0-0-0-1902", Folder("a") + "\\");  // the same folder again
    Register(kNtProfiles, "S-1-5-21-0-0-0-1903", Folder("b"));

    const std::vector<UserProfile> profiles = OtherUserProfiles();
    const std::vector<std::string> expected = {"S-1-5-21-0-0-0-1901", "S-1-5-21-0-0-0-1903"};
    std::vector<std::string> ours;
    for (const std::string& id : Ids(profiles)) {
        // The prefix may list profiles of its own, so only the ids 1901 to 1903 are kept. The
        // running user's id is let through as well, so that listing it by mistake breaks the
        // comparison.
        if (id.find("-190") != std::string::npos || id == own) ours.push_back(id);
    }
    // 1901 and 1902 lead to one hive file, and the first entry wins; 1903 has a folder of its own.
    EXPECT_EQ(expected, ours);
    for (const UserProfile& profile : profiles) {
        if (profile.id == "S-1-5-21-0-0-0-1901") EXPECT_EQ(Folder("a") + "\\NTUSER.DAT", profile.hiveFile);
    }
}

TEST_F(UserHivesTest, The95FamilyReadsItsOwnListOnlyWhereUserProfilesAreOn) {
    // Everything but the family stays as the machine reports it, and the scope puts the platform
    // back when the test body ends.
    Platform family95 = MachinePlatform();
    family95.family95 = true;
    const ScopedPlatform scope(family95);
    Register(k95Profiles, "ovrinann", Folder("ann"));
    EXPECT_TRUE(OtherUserProfiles().empty()) << "user profiles are off without the switch";

    HKEY logon = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Network\\Logon", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &logon, nullptr));
    const DWORD on = 1;
    RegSetValueExA(logon, "UserProfiles", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RegCloseKey(logon);
    char user[256] = {};
    DWORD size = sizeof user - 1;
    ASSERT_TRUE(GetUserNameA(user, &size));
    // Entries of this list are named by user, so the running user's must be recognised by name,
    // not by SID.
    Register(k95Profiles, user, Folder("own"));

    const std::vector<UserProfile> profiles = OtherUserProfiles();
    ASSERT_EQ(std::vector<std::string>{"ovrinann"}, Ids(profiles)) << "the running user's own is left out";
    EXPECT_EQ(Folder("ann") + "\\USER.DAT", profiles[0].hiveFile);
    EXPECT_EQ("", profiles[0].userName);
}

TEST_F(UserHivesTest, PrivilegesAreOnOnlyWhileAHiveLoadedHereStays) {
    ProfileInUse("S-1-5-21-0-0-0-1911");
    {
        // The inner scope ends this object before the second profile exists, so each UserHives
        // sees a known set: first 1911 alone, then 1911 and 1912.
        UserHives hives;
        EXPECT_FALSE(PrivilegeOn(SE_RESTORE_NAME)) << "a hive in use needs no privilege";
        ASSERT_EQ(1u, hives.Reached().size());
        EXPECT_FALSE(hives.Reached()[0].loadedHere);
    }
    ProfileOnDisk("S-1-5-21-0-0-0-1912");
    UserHives hives;
    ASSERT_EQ(2u, hives.Reached().size());
    EXPECT_TRUE(PrivilegeOn(SE_RESTORE_NAME));
    EXPECT_TRUE(PrivilegeOn(SE_BACKUP_NAME));
    // Only 1912 was loaded by this object; 1911 stays under HKEY_USERS until TearDown unloads it.
    const std::vector<StuckHive> stuck = hives.Release();
    EXPECT_TRUE(stuck.empty());
    EXPECT_FALSE(PrivilegeOn(SE_RESTORE_NAME)) << "put back as they were";
    EXPECT_FALSE(PrivilegeOn(SE_BACKUP_NAME));
    EXPECT_TRUE(OtherUserHives().empty());
}

TEST_F(UserHivesTest, PrivilegesEnabledBeforeStayEnabled) {
    ProfileOnDisk("S-1-5-21-0-0-0-1921");
    // Has to follow ProfileOnDisk, which switches both off as it ends.
    SetPrivileges(true);
    {
        // Release is not called here, so the checks after the block show what the destructor alone
        // leaves behind.
        UserHives hives;
        EXPECT_EQ(1u, hives.Reached().size());
    }
    EXPECT_TRUE(PrivilegeOn(SE_RESTORE_NAME));
    EXPECT_TRUE(PrivilegeOn(SE_BACKUP_NAME));
}

// The guards' decisions for every kind of key, through the hive's root
// and through HKEY_CURRENT_USER, and the names the reports give.
TEST_F(UserHivesTest, GuardsJudgeAnotherUsersHiveAsTheRunningUsersOwn) {
    ProfileOnDisk("S-1-5-21-0-0-0-1931");
    UserHives hives;
    ASSERT_EQ(1u, hives.Reached().size());
    // A reference, not a copy: HiveOfRoot is compared by address below, and the root is read once
    // more after Release.
    const UserHive& hive = hives.Reached()[0];
    EXPECT_EQ(RootKey::CurrentUser, RootKeyOf(hive.root));
    EXPECT_EQ("HKEY_USERS\\S-1-5-21-0-0-0-1931", RootKeyText(hive.root));
    EXPECT_EQ(&hive, HiveOfRoot(hive.root));

    // The fourth path is the third with a leading, a doubled and a trailing backslash, so spelling
    // is compared too; the empty one is the root itself.
    const char* const paths[] = {"",
                                 "Software",
                                 "Software\\OvrinProduct",
                                 "\\Software\\\\OvrinProduct\\",
                                 "Software\\Policies",
                                 "Software\\Classes\\CLSID",
                                 "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                                 "Control Panel",
                                 "Software\\Classes\\.ovrin"};
    // No verdict is written down: each path is judged through both roots and the two answers must
    // agree, the refusal included. A changed guard rule thus needs no change here, as long as it
    // treats both roots alike.
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        KeyVerdict own;
        KeyVerdict other;
        const bool ownDeletable = GuardKeyTree(HKEY_CURRENT_USER, path, &own).has_value();
        const std::optional<DeletableKey> key = GuardKeyTree(hive.root, path, &other);
        EXPECT_EQ(ownDeletable, key.has_value());
        EXPECT_EQ(own.refusal, other.refusal);
        KeyVerdict ownValue;
        KeyVerdict otherValue;
        EXPECT_EQ(GuardValueKey(HKEY_CURRENT_USER, path, &ownValue).has_value(),
                  GuardValueKey(hive.root, path, &otherValue).has_value());
        EXPECT_EQ(ownValue.refusal, otherValue.refusal);
    }
    EXPECT_EQ("HKEY_USERS\\S-1-5-21-0-0-0-1931\\Software\\OvrinProduct", KeyText(hive.root, "Software\\OvrinProduct"));
    hives.Release();
    EXPECT_EQ(RootKey::None, RootKeyOf(hive.root)) << "a released hive is no root";
}

TEST_F(UserHivesTest, AHiveThatDoesNotLoadIsMissedAndLeavesNoName) {
    // The folder is made but no hive file is put in it, hence the exact error expected below; the
    // second profile has a file that is no hive.
    Register(kNtProfiles, "S-1-5-21-0-0-0-1941", Folder("missing"));
    Register(kNtProfiles, "S-1-5-21-0-0-0-1942", Folder("damaged"));
    WriteBytes(Folder("damaged") + "\\NTUSER.DAT", "not a hive");
    UserHives hives;
    EXPECT_TRUE(hives.Reached().empty());
    ASSERT_EQ(2u, hives.Missed().size());
    // Missed hives are expected in the order of registration, 1941 before 1942. For the damaged
    // file any error will do.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, hives.Missed()[0].error);
    EXPECT_NE(ERROR_SUCCESS, hives.Missed()[1].error);
    for (DWORD index = 0;; ++index) {
        char name[256] = {};
        // The call overwrites the size with the length of the name, so it is set afresh for each
        // key. The loop ends at the first failure, normally the end of the list.
        DWORD size = sizeof name;
        if (RegEnumKeyExA(HKEY_USERS, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        EXPECT_EQ(std::string::npos, std::string(name).find("OvrinCleanTool")) << name;
    }
}

}  // namespace
}  // namespace ovrin::test
