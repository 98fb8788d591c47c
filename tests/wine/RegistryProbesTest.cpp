// The registry probes and the string lookup on Wine's real registry,
// including the enumeration limits: names of 255 bytes and data of more
// than 1023 bytes end a walk.
#include <gtest/gtest.h>

#include <sddl.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "tests/wine/RegistryTestKey.h"

namespace ovrin {
namespace {

using test::TestRegistryKey;

std::string Sz(const std::string& text) { return text + '\0'; }

TEST(RegistryActionsProbes, KeyExists) {
    TestRegistryKey scratch("KeyExists");
    scratch.Build({"Tavik\\Sub"});
    EXPECT_EQ(1, RegKeyExists(scratch.Handle(), "TAVIK\\SUB"));
    EXPECT_EQ(1, RegKeyExists(scratch.Handle(), ""));
    EXPECT_EQ(1, RegKeyExists(HKEY_CURRENT_USER, scratch.Path()));
    EXPECT_EQ(0, RegKeyExists(scratch.Handle(), "Missing"));
    EXPECT_EQ(0, RegKeyExists(nullptr, scratch.Path()));
}

struct ValueCase {
    const char* what;
    std::vector<std::string> names;  // REG_SZ values in the key "K"
    std::string asked;
    int expected;
};

TEST(RegistryActionsProbes, ValueExistsTable) {
    const std::string longName(255, 'A');  // too long for 255 bytes with its zero
    const std::vector<ValueCase> cases = {
        {"other case", {"InstallDir"}, "INSTALLDIR", 1},
        {"among others", {"Alpha", "InstallDir", "Zulu"}, "installdir", 1},
        {"not there", {"InstallDir"}, "Install", 0},
        {"empty name, no values", {}, "", 0},
        {"empty name, default value", {"", "Other"}, "", 1},
        {"254-byte name still seen", {std::string(254, 'B')}, std::string(254, 'b'), 1},
        {"a 255-byte name ends the walk", {longName, "Zulu"}, "Zulu", 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestRegistryKey scratch("ValueExists");
        scratch.Build({"K"});
        for (const std::string& name : c.names) scratch.SetValue("K", name, REG_SZ, Sz("x"));
        EXPECT_EQ(c.expected, RegValueExists(scratch.Handle(), "K", c.asked));
    }
    TestRegistryKey scratch("ValueExistsMissing");
    EXPECT_EQ(0, RegValueExists(scratch.Handle(), "Missing", ""));
    EXPECT_EQ(0, RegValueExists(nullptr, scratch.Path(), ""));
}

struct ReadCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> values;  // name, REG_SZ text
    std::string asked;
    std::string expected;
};

TEST(RegistryActionsReadString, GivesTheNamedTextUpTo1023BytesOrNothing) {
    const std::string text1022(1022, 'T');  // 1023 bytes with the zero
    const std::string text1023(1023, 'T');  // 1024 bytes
    const std::vector<ReadCase> cases = {
        {"other case", {{"InstallDir", "C:\\Tavik"}}, "INSTALLDIR", "C:\\Tavik"},
        {"default value", {{"", "C:\\App.exe"}, {"Path", "C:\\"}}, "", "C:\\App.exe"},
        {"missing name", {{"Path", "C:\\"}}, "Other", ""},
        {"1023 bytes whole", {{"Path", text1022}}, "Path", text1022},
        {"1024 bytes: empty", {{"Path", text1023}}, "Path", ""},
        {"long data before the wanted value ends the walk", {{"Aaa", text1023}, {"Path", "C:\\"}},
         "Path", ""},
        {"long data after the wanted value is not reached", {{"Path", "C:\\"}, {"Zzz", text1023}},
         "Path", "C:\\"},
        {"a 255-byte name before ends the walk", {{std::string(255, 'A'), "x"}, {"Path", "C:\\"}},
         "Path", ""},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestRegistryKey scratch("ReadString");
        scratch.Build({"K"});
        for (const auto& value : c.values) scratch.SetValue("K", value.first, REG_SZ, Sz(value.second));
        EXPECT_EQ(c.expected, ReadRegString(scratch.Handle(), "K", c.asked));
    }
}

TEST(RegistryActionsReadString, OnlyStringValuesOfExistingKeys) {
    TestRegistryKey scratch("ReadStringTypes");
    scratch.SetValue("K", "Expand", REG_EXPAND_SZ, Sz("%WINDIR%"));
    const DWORD number = 7;
    scratch.SetValue("K", "Number", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4));
    scratch.SetValue("K", "", REG_SZ, Sz("Default"));
    scratch.SetValue("", "", REG_SZ, Sz("Root default"));
    EXPECT_EQ("", ReadRegString(scratch.Handle(), "K", "Expand"));
    EXPECT_EQ("", ReadRegString(scratch.Handle(), "K", "Number"));
    EXPECT_EQ("", ReadRegString(scratch.Handle(), "Missing", ""));
    EXPECT_EQ("", ReadRegString(nullptr, scratch.Path() + "\\K", ""));
    // An empty path opens nothing, not even the root's own default value.
    EXPECT_EQ("", ReadRegString(scratch.Handle(), "", ""));
    EXPECT_EQ("Default", ReadRegString(HKEY_CURRENT_USER, scratch.Path() + "\\K", ""));
}

}  // namespace
}  // namespace ovrin

namespace ovrin {
namespace {

// A subkey whose security lets everyone read it but grants nothing more,
// as a machine-wide key looks to a user without administrator rights; or,
// given another descriptor, read and whatever else that one grants.
class ReadOnlyKey {
public:
    ReadOnlyKey(HKEY parent, const std::string& name, const char* descriptor = "D:P(A;;KR;;;WD)",
                bool withValue = true)
        : parent_(parent), name_(name) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(parent, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS) {
            return;
        }
        if (withValue) RegSetValueExA(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\"), 4);
        // Wine ignores a descriptor given to RegCreateKeyExA; it honours one
        // set afterwards.
        SetSecurity(key, descriptor);
        RegCloseKey(key);
    }
    ~ReadOnlyKey() {
        // The owner may always rewrite the security, then delete the key.
        HKEY key = nullptr;
        if (RegOpenKeyExA(parent_, name_.c_str(), 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
            SetSecurity(key, "D:(A;;KA;;;WD)");
            RegCloseKey(key);
        }
        RegDeleteKeyA(parent_, name_.c_str());
    }

    static void SetSecurity(HKEY key, const char* descriptorText) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptorText, SDDL_REVISION_1,
                                                                  &descriptor, nullptr)) {
            return;
        }
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
        LocalFree(descriptor);
    }

    bool Readable() const {
        HKEY key = nullptr;
        if (RegOpenKeyExA(parent_, name_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }
    bool OpensWithFullAccess() const { return OpensFor(KEY_ALL_ACCESS); }
    bool OpensFor(REGSAM access) const {
        HKEY key = nullptr;
        if (RegOpenKeyExA(parent_, name_.c_str(), 0, access, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

private:
    HKEY parent_;
    std::string name_;
};

TEST(RegistryActionsProbes, ReadableKeyWithoutFullAccessCountsAsAbsent) {
    TestRegistryKey scratch("ReadOnly");
    ReadOnlyKey readOnly(scratch.Handle(), "Locked");
    ASSERT_TRUE(readOnly.Readable());
    ASSERT_FALSE(readOnly.OpensWithFullAccess());
    EXPECT_EQ(0, RegKeyExists(scratch.Handle(), "Locked"));
    EXPECT_EQ(0, RegValueExists(scratch.Handle(), "Locked", "InstallDir"));
    EXPECT_EQ("", ReadRegString(scratch.Handle(), "Locked", "InstallDir"));
    // The key commands delete it exactly when the user may (Wine lets the
    // key's owner delete it whatever the descriptor says).
    const bool mayDelete = readOnly.OpensFor(DELETE);
    EXPECT_EQ(16, DeleteRegKeyTreeIfEmpty(HKEY_CURRENT_USER, scratch.Path() + "\\Locked")) << "it holds a value";
    EXPECT_TRUE(readOnly.Readable());
    DeleteRegKeyTree(HKEY_CURRENT_USER, scratch.Path() + "\\Locked");
    EXPECT_EQ(!mayDelete, readOnly.Readable());
}

// The right to delete a key is the user's to use: the key goes although it
// does not open with full access, for each key command (REGKILLKEYE once
// the key holds no value).
TEST(RegistryActionsProbes, DeletableKeyWithoutFullAccessIsDeleted) {
    for (int command = 0; command < 3; ++command) {
        TestRegistryKey scratch("Deletable");
        ReadOnlyKey deletable(scratch.Handle(), "Locked", "D:P(A;;KRSD;;;WD)", command != 2);
        ASSERT_TRUE(deletable.Readable());
        ASSERT_FALSE(deletable.OpensWithFullAccess());
        EXPECT_EQ(0, RegKeyExists(scratch.Handle(), "Locked"));
        const std::string path = scratch.Path() + "\\Locked";
        if (command == 0) DeleteRegKeyTree(HKEY_CURRENT_USER, path);
        else if (command == 1) EXPECT_EQ(16, DeleteRegKeyTreeIfEmpty(HKEY_CURRENT_USER, path)) << "holds a value";
        else EXPECT_EQ(0, DeleteRegKeyTreeIfEmpty(HKEY_CURRENT_USER, path));
        EXPECT_EQ(command == 1, !scratch.ListKeys().empty()) << command;
    }
}

// The account of a run looks at what the guard made of the key path, and
// counts a key it cannot look at for any reason but its absence.
TEST(RegistryActionsRemains, KeyPathAsTheGuardMadeIt) {
    TestRegistryKey scratch("RemainsPath");
    scratch.Build({"Prefs=Size"});
    // Made one name at a time: Wine makes no key of so long a path at once.
    std::string deep = "Prefs";
    HKEY parent = nullptr;
    RegOpenKeyExA(scratch.Handle(), "Prefs", 0, KEY_ALL_ACCESS, &parent);
    while (deep.size() < 300) {
        deep += "\\Level";
        HKEY child = nullptr;
        RegCreateKeyExA(parent, "Level", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &child, nullptr);
        RegCloseKey(parent);
        parent = child;
    }
    RegCloseKey(parent);
    const std::string prefs = scratch.Path() + "\\Prefs";
    EXPECT_EQ(1, RegKeyRemains(HKEY_CURRENT_USER, "\\" + prefs + "\\"));
    EXPECT_EQ(1, RegValueRemains(HKEY_CURRENT_USER, "\\" + prefs, "SIZE"));
    EXPECT_EQ(0, RegValueRemains(HKEY_CURRENT_USER, "\\" + prefs, "Other"));
    EXPECT_EQ(1, RegKeyRemains(HKEY_CURRENT_USER, scratch.Path() + "\\" + deep)) << "a path of 300 characters";
    EXPECT_EQ(0, RegKeyRemains(HKEY_CURRENT_USER, scratch.Path() + "\\" + deep + "\\Missing"));
    EXPECT_EQ(0, RegKeyRemains(HKEY_CURRENT_USER, scratch.Path() + "\\Missing"));
    EXPECT_EQ(0, RegKeyRemains(HKEY_CURRENT_USER, "\\"));
}

TEST(RegistryActionsRemains, KeyClosedToTheUserCountsAsLeft) {
    TestRegistryKey scratch("RemainsClosed");
    ReadOnlyKey closed(scratch.Handle(), "Closed", "D:P");
    ASSERT_FALSE(closed.Readable());
    const std::string path = scratch.Path() + "\\Closed";
    EXPECT_EQ(1, RegKeyRemains(HKEY_CURRENT_USER, path));
    EXPECT_EQ(1, RegValueRemains(HKEY_CURRENT_USER, path, "InstallDir"));
    EXPECT_EQ(1, MultiStringItemRemains(HKEY_CURRENT_USER, path, "InstallDir", "x"));
    EXPECT_EQ(1, DriverSubkeysRemain(HKEY_CURRENT_USER, path, "DriverDesc", "Tavik"));
}

// REGKILLDRIVER: subkeys that a user without administrator rights may only
// read, values of any size beside the one compared, names of any legal
// length. The deletion and the account judge each subkey alike.
TEST(RegistryActionsRemains, DriverSubkeysSeenWholeByDeletionAndAccount) {
    TestRegistryKey scratch("RemainsDriver");
    const std::string longName(255, 'L');
    scratch.Build({"C\\0000", "C\\" + longName, "C\\Z001", "C\\Z002"});
    const std::string device = Sz("Tavik Device");
    scratch.SetValue("C\\0000", "CoInstallers32", REG_MULTI_SZ, std::string(3000, 'c') + '\0' + '\0');
    scratch.SetValue("C\\0000", "DriverDesc", REG_SZ, device);
    scratch.SetValue("C\\" + longName, "DriverDesc", REG_SZ, device);
    scratch.SetValue("C\\Z001", "DriverDesc", REG_SZ, Sz("TAVIK DEVICE"));
    scratch.SetValue("C\\Z002", "DriverDesc", REG_SZ, Sz("Other Device"));
    scratch.SetValue("C\\Z003", "DriverDesc", REG_SZ, device);
    const ReadOnlyKey readable(scratch.Handle(), "C\\Z003");
    ASSERT_FALSE(readable.OpensWithFullAccess());
    const std::string path = scratch.Path() + "\\C";
    EXPECT_EQ(4, DriverSubkeysRemain(HKEY_CURRENT_USER, path, "DRIVERDESC", "tavik device"));

    DeleteDriverSubkeys(HKEY_CURRENT_USER, path, "DRIVERDESC", "tavik device");

    EXPECT_FALSE(scratch.KeyExists("C\\0000"));
    EXPECT_FALSE(scratch.KeyExists("C\\" + longName));
    EXPECT_FALSE(scratch.KeyExists("C\\Z001"));
    EXPECT_TRUE(scratch.KeyExists("C\\Z002"));
    // Wine lets the key's owner delete it whatever its descriptor says.
    const int stays = readable.Readable() ? 1 : 0;
    EXPECT_EQ(stays, DriverSubkeysRemain(HKEY_CURRENT_USER, path, "DriverDesc", "Tavik Device"));
}

}  // namespace
}  // namespace ovrin
