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

// The command gets a full path from HKEY_CURRENT_USER, while cases and ListKeys name keys from the
// scratch key: K\A here becomes the scratch path, a backslash and K\A.
std::string Below(const TestRegistryKey& scratch, const std::string& target) {
    return scratch.Path() + "\\" + target;
}

// The longest name a key may have; every walk offers room for it.
const std::string kLongName(255, 'L');
// A value name longer than a key's: NT allows 16383 characters, so no
// fixed buffer of a key name's size holds it.
const std::string kLongValueName(300, 'V');

// An entry of the tree is a key path, optionally with = and a value name: K\A=V makes K\A holding
// a value V, and K above it as well. K= puts data in the default value, K="" an empty text. Naming
// a key again adds another value to it.
struct TreeCase {
    const char* what;
    Keys tree;
    std::string target;
    // 0 when the target is gone or never was there, 16 when it stays. The 0 in the DeleteTree
    // cases is read by no test.
    int expectedResult;  // DeleteRegKeyTreeIfEmpty only
    // Compared in order with the whole scratch tree, so a kept key needs the keys above it listed
    // too, parents first and without values.
    Keys remaining;
};

// Values protect nothing here. In the last case the long name sorts before Z, so a walk that ended
// at it would leave K and K\Z where an empty list is expected.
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
        // Made inside the loop so that keys kept in one case cannot show up in the next case's
        // list.
        TestRegistryKey scratch("DeleteTree");
        scratch.Build(c.tree);
        DeleteRegKeyTree(HKEY_CURRENT_USER, Below(scratch, c.target));
        EXPECT_EQ(c.remaining, scratch.ListKeys());
    }
}

// Wine lists subkeys in the order of their names, so the orders below are
// made by naming.
const std::vector<TreeCase> kDeleteIfEmptyCases = {
    {"missing key", {"Other"}, "Missing", 0, {"Other"}},
    {"no values, no subkeys: deleted", {"K", "Keep"}, "K", 0, {"Keep"}},
    {"values, no subkeys: kept", {"K=V", "Keep"}, "K", 16, {"K", "Keep"}},
    {"the product keys of a shared key: each kept or deleted on its own",
     {"Ovrin\\Lists=Filters", "Ovrin\\Pakrit=Path", "Ovrin\\Runtime", "Ovrin\\Shared=OutputPath",
      "Ovrin\\Sondrel", "Ovrin\\Tavik=Version", "Ovrin\\Tavik\\Skins=Blue", "Ovrin\\Tavik\\Empty"},
     "Ovrin", 16,
     {"Ovrin", "Ovrin\\Lists", "Ovrin\\Pakrit", "Ovrin\\Shared", "Ovrin\\Tavik", "Ovrin\\Tavik\\Skins"}},
    {"key with values and subkeys listed first: its siblings still walked",
     {"K\\A=V", "K\\A\\Sub", "K\\B", "K\\C\\Deep"}, "K", 16, {"K", "K\\A"}},
    {"key with values and subkeys listed last: the same",
     {"K\\A", "K\\B\\Deep", "K\\C=V", "K\\C\\Sub"}, "K", 16, {"K", "K\\C"}},
    {"a value deep down keeps the keys above it, nothing more",
     {"K\\A\\B\\C=V", "K\\A\\X", "K\\D"}, "K", 16, {"K", "K\\A", "K\\A\\B", "K\\A\\B\\C"}},
    {"named value listed after the default value: kept",
     {"K=", "K=V", "K\\A"}, "K", 16, {"K"}},
    {"default value holding data: kept", {"K=", "K\\A"}, "K", 16, {"K"}},
    {"default value holding data below: that key kept",
     {"K\\A=", "K\\A\\Sub", "K\\B"}, "K", 16, {"K", "K\\A"}},
    {"default value holding an empty text counts as no value",
     {"K=\"\"", "K\\A=\"\"", "K\\A\\Leaf"}, "K", 0, {}},
    {"nested empty keys: all deleted", {"K\\A\\B\\C", "K\\D"}, "K", 0, {}},
    {"nested empty keys below a key with a value: only they go",
     {"K\\A=V", "K\\A\\B\\C", "K\\A\\D\\E"}, "K", 16, {"K", "K\\A"}},
    {"named value with Shared and Tavik: Shared is an ordinary subkey then",
     {"K=V", "K\\Shared=V", "K\\Tavik"}, "K", 16, {"K", "K\\Shared"}},
    {"named value with only Shared: the Shared tree goes, the key stays",
     {"K=V", "K\\Shared=V", "K\\Shared\\Deep=V", "K\\Shared\\Deep\\Deeper=V"}, "K", 16, {"K"}},
    {"no values, only Shared: the Shared tree and the key go",
     {"K\\Shared=OutputPath", "K\\Shared\\Deep=V"}, "K", 0, {}},
    {"a lone Shared deeper down goes too",
     {"K\\Sub\\Shared=OutputPath", "K\\Other"}, "K", 0, {}},
    {"Shared matches exactly: SHARED is an ordinary subkey",
     {"K\\SHARED=V"}, "K", 16, {"K", "K\\SHARED"}},
    {"no values, Shared beside another subkey: both walked",
     {"K\\Shared", "K\\X=V"}, "K", 16, {"K", "K\\X"}},
    {"255-byte subkey name: walked like any other",
     {"K\\A", "K\\" + kLongName + "=V", "K\\Z"}, "K", 16, {"K", "K\\" + kLongName}},
    {"255-byte subkey name listed first: the keys after it walked",
     {"K\\" + kLongName, "K\\Z=V"}, "K", 16, {"K", "K\\Z"}},
    {"a key whose only value has a 300-character name: kept", {"K=" + kLongValueName}, "K", 16, {"K"}},
    {"a 300-character value name below: that key kept",
     {"K\\A=" + kLongValueName, "K\\B"}, "K", 16, {"K", "K\\A"}},
};

// The result speaks only for the named key, so the remaining keys are compared too. With K\A=V,
// K\A\B\C and K\A\D\E the call gives 16, yet B, C, D and E must be gone: the value holds A, and A
// holds K.
TEST(RegistryActionsDeleteTreeIfEmpty, TakesWhatHoldsNoNamedValueAndStopsAtWhatDoes) {
    for (const TreeCase& c : kDeleteIfEmptyCases) {
        SCOPED_TRACE(c.what);
        TestRegistryKey scratch("DeleteIfEmpty");
        scratch.Build(c.tree);
        EXPECT_EQ(c.expectedResult, DeleteRegKeyTreeIfEmpty(HKEY_CURRENT_USER, Below(scratch, c.target)));
        EXPECT_EQ(c.remaining, scratch.ListKeys());
    }
}

// Both values sit in one key, so finding Kept afterwards also shows that the key itself was not
// taken. GONE must find Gone, as value names compare without regard to case.
TEST(RegistryActionsDeleteValue, DeletesOnlyTheNamedValue) {
    TestRegistryKey scratch("DeleteValue");
    scratch.Build({"K=Gone", "K=Kept"});
    DeleteRegValue(scratch.Handle(), "K", "GONE");
    // The key is absent although K has a value of this name: the call must neither touch that one
    // nor create Missing.
    DeleteRegValue(scratch.Handle(), "Missing", "Kept");
    DWORD type = 0;
    std::string bytes;
    EXPECT_FALSE(scratch.ReadValue("K", "Gone", type, bytes));
    EXPECT_TRUE(scratch.ReadValue("K", "Kept", type, bytes));
    EXPECT_FALSE(scratch.KeyExists("Missing"));
}

// Each subkey tries one part of the match: 0000 and 0001 fit once case is ignored in name and
// text, 0002 has another text, 0003 another value name, 0004 another type. That gives the count of
// 2, and both go with what lies below them, such as Settings\Deep.
TEST(RegistryActionsDeleteDriverSubkeys, DeletesEveryMatchingSubkey) {
    TestRegistryKey scratch("Driver");
    scratch.Build({"Class\\0000\\Settings\\Deep", "Class\\0001\\Settings", "Class\\0002",
                   "Class\\0003", "Class\\0004"});
    // REG_SZ data counts its terminating zero, which the size of a std::string leaves out, so it
    // is added by hand.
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
    // Class stays, since the match is asked of its subkeys. Once 0000 is deleted, 0001 takes its
    // index, so a walk that stepped on after a deletion would miss it.
    const std::vector<std::string> expected = {"Class", "Class\\0002", "Class\\0003", "Class\\0004"};
    EXPECT_EQ(expected, scratch.ListKeys());
    EXPECT_EQ(0, DriverSubkeysRemain(HKEY_CURRENT_USER, Below(scratch, "Class"), "driverdesc", "tavik audio"));
}

}  // namespace
}  // namespace ovrin
