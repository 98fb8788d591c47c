// Deleting key trees on Wine's real registry: every case builds its tree
// under a scratch key, runs one operation on a key below it, named from
// HKEY_CURRENT_USER (the guard takes no other handle for key deletions),
// and compares the keys that remain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "tests/wine/RegistryTestKey.h"

namespace ovrin {
namespace {

using test::TestRegistryKey;
using Keys = std::vector<std::string>;

std::string Below(const TestRegistryKey& scratch, const std::string& target) {
    return scratch.Path() + "\\" + target;
}

// The longest name a key may have: DeleteRegKeyTree offers 256 bytes for
// it, the other walks 255, which ends their enumeration there.
const std::string kLongName(255, 'L');

struct TreeCase {
    const char* what;
    Keys tree;
    std::string target;
    int expectedResult;  // DeleteRegKeyTreeIfEmpty only
    Keys remaining;
};

const std::vector<TreeCase> kDeleteTreeCases = {
    {"missing key", {"Other"}, "Missing", 0, {"Other"}},
    {"three levels, values everywhere, sibling kept",
     {"K=V", "K\\A=V", "K\\A\\B=V", "K\\A\\B\\C=V", "K\\A\\B\\D", "K\\E", "Keep=V"}, "K", 0,
     {"Keep"}},
    {"key without subkeys", {"K=V", "K=", "Keep"}, "K", 0, {"Keep"}},
    {"path of a subkey", {"K\\A\\B", "K\\C"}, "K\\A", 0, {"K", "K\\C"}},
    {"255-byte subkey name", {"K\\" + kLongName + "\\Deep", "K\\Z"}, "K", 0, {}},
};

TEST(RegistryActionsDeleteTree, TakesTheKeyAndAllBelowItAndLeavesItsSiblings) {
    for (const TreeCase& c : kDeleteTreeCases) {
        SCOPED_TRACE(c.what);
        TestRegistryKey scratch("DeleteTree");
        scratch.Build(c.tree);
        DeleteRegKeyTree(HKEY_CURRENT_USER, Below(scratch, c.target));
        EXPECT_EQ(c.remaining, scratch.ListKeys());
    }
}

const std::vector<TreeCase> kDeleteIfEmptyCases = {
    {"missing key", {"Other"}, "Missing", 0, {"Other"}},
    {"values, no subkeys: deleted", {"K=V", "Keep"}, "K", 0, {"Keep"}},
    {"named value with Shared and Tavik: nothing deleted",
     {"K=V", "K\\Shared=V", "K\\Tavik"}, "K", 16, {"K", "K\\Shared", "K\\Tavik"}},
    {"named value with only Shared: Shared tree and key deleted",
     {"K=V", "K\\Shared=V", "K\\Shared\\Deep=V", "K\\Shared\\Deep\\Deeper=V"}, "K", 0, {}},
    {"Shared matches exactly: SHARED is an ordinary subkey",
     {"K=V", "K\\SHARED"}, "K", 16, {"K", "K\\SHARED"}},
    {"no values, Shared beside another subkey: both walked",
     {"K\\Shared", "K\\X=V"}, "K", 0, {}},
    {"A, B, C: A deleted, B stops the walk",
     {"K\\A=V", "K\\B=V", "K\\B\\Sub", "K\\C"}, "K", 16, {"K", "K\\B", "K\\B\\Sub", "K\\C"}},
    {"named value listed after the default value: nothing deleted",
     {"K=", "K=V", "K\\A"}, "K", 16, {"K", "K\\A"}},
    {"named value below, listed after the default value: walk stopped there",
     {"K\\A=", "K\\A=V", "K\\A\\Sub", "K\\B"}, "K", 16, {"K", "K\\A", "K\\A\\Sub", "K\\B"}},
    {"default value only counts as no values",
     {"K=", "K\\A\\Leaf=V", "K\\B=V"}, "K", 0, {}},
    {"default value only, walk stopped below",
     {"K=", "K\\A=V", "K\\A\\Sub"}, "K", 16, {"K", "K\\A", "K\\A\\Sub"}},
    {"three levels without values", {"K\\A\\B\\C", "K\\D"}, "K", 0, {}},
    {"255-byte subkey name ends the walk, so the key stays",
     {"K\\A", "K\\" + kLongName, "K\\Z"}, "K", 0, {"K", "K\\" + kLongName, "K\\Z"}},
};

TEST(RegistryActionsDeleteTreeIfEmpty, TakesWhatHoldsNoNamedValueAndStopsAtWhatDoes) {
    for (const TreeCase& c : kDeleteIfEmptyCases) {
        SCOPED_TRACE(c.what);
        TestRegistryKey scratch("DeleteIfEmpty");
        scratch.Build(c.tree);
        EXPECT_EQ(c.expectedResult, DeleteRegKeyTreeIfEmpty(HKEY_CURRENT_USER, Below(scratch, c.target)));
        EXPECT_EQ(c.remaining, scratch.ListKeys());
    }
}

TEST(RegistryActionsDeleteValue, DeletesOnlyTheNamedValue) {
    TestRegistryKey scratch("DeleteValue");
    scratch.Build({"K=Gone", "K=Kept"});
    DeleteRegValue(scratch.Handle(), "K", "GONE");
    DeleteRegValue(scratch.Handle(), "Missing", "Kept");
    DWORD type = 0;
    std::string bytes;
    EXPECT_FALSE(scratch.ReadValue("K", "Gone", type, bytes));
    EXPECT_TRUE(scratch.ReadValue("K", "Kept", type, bytes));
    EXPECT_FALSE(scratch.KeyExists("Missing"));
}

TEST(RegistryActionsDeleteDriverSubkeys, DeletesEveryMatchingSubkey) {
    TestRegistryKey scratch("Driver");
    scratch.Build({"Class\\0000\\Settings\\Deep", "Class\\0001\\Settings", "Class\\0002",
                   "Class\\0003", "Class\\0004"});
    const std::string sz = std::string("Tavik Audio") + '\0';
    scratch.SetValue("Class\\0000", "DriverDesc", REG_SZ, sz);
    scratch.SetValue("Class\\0001", "DRIVERDESC", REG_SZ, std::string("TAVIK AUDIO") + '\0');
    scratch.SetValue("Class\\0002", "DriverDesc", REG_SZ, std::string("Other Audio") + '\0');
    scratch.SetValue("Class\\0003", "OtherName", REG_SZ, sz);
    scratch.SetValue("Class\\0004", "DriverDesc", REG_EXPAND_SZ, sz);

    const std::vector<std::string> before = scratch.ListKeys();
    DeleteDriverSubkeys(HKEY_CURRENT_USER, Below(scratch, "Class"), "DriverDesc", "");
    EXPECT_EQ(before, scratch.ListKeys());

    // What the account of a run's leftovers counts: the matches, before and after.
    EXPECT_EQ(2, DriverSubkeysRemain(HKEY_CURRENT_USER, Below(scratch, "Class"), "driverdesc", "tavik audio"));
    EXPECT_EQ(0, DriverSubkeysRemain(HKEY_CURRENT_USER, Below(scratch, "Class"), "DriverDesc", ""));

    DeleteDriverSubkeys(HKEY_CURRENT_USER, Below(scratch, "Class"), "driverdesc", "tavik audio");
    const std::vector<std::string> expected = {"Class", "Class\\0002", "Class\\0003", "Class\\0004"};
    EXPECT_EQ(expected, scratch.ListKeys());
    EXPECT_EQ(0, DriverSubkeysRemain(HKEY_CURRENT_USER, Below(scratch, "Class"), "driverdesc", "tavik audio"));
}

}  // namespace
}  // namespace ovrin
