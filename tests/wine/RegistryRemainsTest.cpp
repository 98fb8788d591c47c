// The account of what a run left in the registry: a key or value is still
// there (in whatever case the script spells it), and a list entry remains
// as the removal compares it, letter case aside.
#include <gtest/gtest.h>

#include <string>

#include "actions/RegistryActions.h"
#include "tests/wine/RegistryTestKey.h"

namespace ovrin {
namespace {

using test::TestRegistryKey;

TEST(RegistryRemains, KeyCountsWhenItIsThereInAnyCase) {
    TestRegistryKey scratch("KeyRemains");
    scratch.Build({"Tavik\\Sub"});
    EXPECT_EQ(1, RegKeyRemains(scratch.Handle(), "Tavik\\Sub"));
    EXPECT_EQ(1, RegKeyRemains(scratch.Handle(), "TAVIK\\sub"));
    EXPECT_EQ(0, RegKeyRemains(scratch.Handle(), "Tavik\\Missing"));
    EXPECT_EQ(0, RegKeyRemains(scratch.Handle(), "")) << "such a command removes nothing";
    EXPECT_EQ(0, RegKeyRemains(nullptr, scratch.Path()));
}

TEST(RegistryRemains, ValueCountsWhenItIsThereInAnyCase) {
    TestRegistryKey scratch("ValueRemains");
    scratch.SetValue("Tavik", "InstallDir", REG_SZ, std::string("C:\\\0", 4));
    EXPECT_EQ(1, RegValueRemains(scratch.Handle(), "Tavik", "InstallDir"));
    EXPECT_EQ(1, RegValueRemains(scratch.Handle(), "TAVIK", "installdir"));
    EXPECT_EQ(0, RegValueRemains(scratch.Handle(), "Tavik", "Other"));
    EXPECT_EQ(0, RegValueRemains(scratch.Handle(), "Missing", "InstallDir"));
}

struct ItemCase {
    const char* what;
    DWORD type;
    std::string data;
    const char* item;
    int remains;
};

const ItemCase kItemCases[] = {
    {"list entry in other case", REG_MULTI_SZ, std::string("Tavik\0Pakrit\0\0", 14), "PAKRIT", 1},
    {"list entry in the same case", REG_MULTI_SZ, std::string("Tavik\0Pakrit\0\0", 14), "Tavik", 1},
    {"list without the item", REG_MULTI_SZ, std::string("Tavik\0\0", 7), "Pakrit", 0},
    {"entries after an empty one count too", REG_MULTI_SZ, std::string("a\0\0Tavik\0\0", 10), "tavik", 1},
    {"single text in other case", REG_SZ, std::string("Tavik\0", 6), "tAVIK", 1},
    {"single text, another item", REG_SZ, std::string("Tavik\0", 6), "Tavi", 0},
    {"empty single text", REG_SZ, std::string("\0", 1), "Tavik", 1},
    {"other type", REG_EXPAND_SZ, std::string("Tavik\0", 6), "Tavik", 0},
};

TEST(RegistryRemains, ListItemCountsAsTheRemovalComparesIt) {
    for (const ItemCase& row : kItemCases) {
        SCOPED_TRACE(row.what);
        TestRegistryKey scratch("ItemRemains");
        scratch.SetValue("K", "List", row.type, row.data);
        EXPECT_EQ(row.remains, MultiStringItemRemains(scratch.Handle(), "K", "List", row.item));
    }
    TestRegistryKey scratch("ItemRemainsMissing");
    EXPECT_EQ(0, MultiStringItemRemains(scratch.Handle(), "K", "List", "Tavik")) << "no value";
}

}  // namespace
}  // namespace ovrin
