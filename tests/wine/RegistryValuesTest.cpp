// Writing and rewriting values on Wine's real registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "tests/wine/RegistryTestKey.h"

namespace ovrin {
namespace {

using test::TestRegistryKey;

std::string Bytes(const char* text, std::size_t size) { return std::string(text, size); }

std::string Dword(DWORD number) {
    return std::string(reinterpret_cast<const char*>(&number), sizeof number);
}

const DWORD kDeleted = 0xFFFFFFFF;

struct ListCase {
    const char* what;
    DWORD type;
    std::string stored;
    std::string item;
    DWORD expectedType;  // kDeleted: the value is gone
    std::string expected;
};

const std::vector<ListCase> kListCases = {
    {"a, B, A without a", REG_MULTI_SZ, Bytes("a\0B\0A\0\0", 7), "a", REG_MULTI_SZ, Bytes("B\0\0", 3)},
    {"single item removed", REG_MULTI_SZ, Bytes("b\0\0", 3), "b", kDeleted, ""},
    {"item absent: the value stays byte for byte", REG_MULTI_SZ, Bytes("x\0y\0\0\0\0", 7), "z", REG_MULTI_SZ,
     Bytes("x\0y\0\0\0\0", 7)},
    {"empty list, item absent: unchanged", REG_MULTI_SZ, Bytes("\0", 1), "a", REG_MULTI_SZ, Bytes("\0", 1)},
    {"no data at all: unchanged", REG_MULTI_SZ, "", "a", REG_MULTI_SZ, ""},
    {"empty entry, item absent: unchanged", REG_MULTI_SZ, Bytes("a\0\0b\0\0", 6), "z", REG_MULTI_SZ,
     Bytes("a\0\0b\0\0", 6)},
    {"item before an empty entry: the entries after it stay", REG_MULTI_SZ,
     Bytes("tavik.sys\0\0other.sys\0\0", 22), "TAVIK.SYS", REG_MULTI_SZ, Bytes("\0other.sys\0\0", 12)},
    {"item after an empty entry: removed there too", REG_MULTI_SZ, Bytes("a\0\0b\0c\0\0", 8), "b", REG_MULTI_SZ,
     Bytes("a\0\0c\0\0", 6)},
    {"only the item and empty entries: deleted", REG_MULTI_SZ, Bytes("\0b\0\0", 4), "b", kDeleted, ""},
    {"last text without zero bytes kept", REG_MULTI_SZ, Bytes("a\0bc", 4), "a", REG_MULTI_SZ, Bytes("bc\0\0", 4)},
    {"last text without zero bytes dropped", REG_MULTI_SZ, Bytes("a\0bc", 4), "BC", REG_MULTI_SZ,
     Bytes("a\0\0", 3)},
    {"case-blind folds A to Z only in code page 1252", REG_MULTI_SZ, Bytes("\xC4\0a\0\0", 5), "\xE4",
     REG_MULTI_SZ, Bytes("\xC4\0a\0\0", 5)},
    {"REG_SZ empty, any item", REG_SZ, Bytes("\0", 1), "other", kDeleted, ""},
    {"REG_SZ equal in other case", REG_SZ, Bytes("Tavik\0", 6), "TAVIK", kDeleted, ""},
    {"REG_SZ without zero byte", REG_SZ, "Tavik", "tavik", kDeleted, ""},
    {"REG_SZ different", REG_SZ, Bytes("Tavik\0", 6), "Tavi", REG_SZ, Bytes("Tavik\0", 6)},
    {"REG_EXPAND_SZ untouched", REG_EXPAND_SZ, Bytes("a\0", 2), "a", REG_EXPAND_SZ, Bytes("a\0", 2)},
    {"REG_DWORD untouched", REG_DWORD, Dword(0), "", REG_DWORD, Dword(0)},
};

TEST(RegistryActionsMultiString, DropsEveryEqualItemAndDeletesAnEmptiedValue) {
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.what);
        TestRegistryKey scratch("MultiString");
        scratch.SetValue("K", "List", c.type, c.stored);
        RemoveMultiStringItem(scratch.Handle(), "K", "LIST", c.item);
        DWORD type = 0;
        std::string bytes;
        const bool present = scratch.ReadValue("K", "List", type, bytes);
        EXPECT_EQ(c.expectedType != kDeleted, present);
        if (present && c.expectedType != kDeleted) {
            EXPECT_EQ(c.expectedType, type);
            EXPECT_EQ(c.expected, bytes);
        }
        EXPECT_EQ(0, MultiStringItemRemains(scratch.Handle(), "K", "LIST", c.item)) << "the account agrees";
    }
}

TEST(RegistryActionsMultiString, MissingValueOrKeyChangesNothing) {
    TestRegistryKey scratch("MultiStringMissing");
    scratch.Build({"K=Other"});
    RemoveMultiStringItem(scratch.Handle(), "K", "List", "x");
    RemoveMultiStringItem(scratch.Handle(), "Missing", "List", "x");
    DWORD type = 0;
    std::string bytes;
    EXPECT_TRUE(scratch.ReadValue("K", "Other", type, bytes));
    EXPECT_EQ(std::vector<std::string>{"K"}, scratch.ListKeys());
}

TEST(RegistryActionsReplaceValue, FailedWriteKeepsTheOldData) {
    TestRegistryKey scratch("Replace");
    const std::string list = Bytes("a\0b\0\0", 5);
    scratch.SetValue("K", "List", REG_MULTI_SZ, list);
    // A size without data makes RegSetValueExA fail with ERROR_NOACCESS (for
    // a binary type: Wine reads string data before it checks the pointer).
    ReplaceRegValue(scratch.Handle(), "K", "List", REG_BINARY, nullptr, 5);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(scratch.ReadValue("K", "List", type, bytes));
    EXPECT_EQ(static_cast<DWORD>(REG_MULTI_SZ), type);
    EXPECT_EQ(list, bytes);
}

TEST(RegistryActionsReplaceValue, ReplacesDataAndTypeInExistingKeysOnly) {
    TestRegistryKey scratch("ReplaceType");
    scratch.SetValue("K", "Value", REG_SZ, Bytes("old\0", 4));
    const std::string list = Bytes("n\0\0", 3);
    const BYTE* data = reinterpret_cast<const BYTE*>(list.data());
    ReplaceRegValue(scratch.Handle(), "K", "Value", REG_MULTI_SZ, data, 3);
    ReplaceRegValue(scratch.Handle(), "Missing", "Value", REG_MULTI_SZ, data, 3);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(scratch.ReadValue("K", "Value", type, bytes));
    EXPECT_EQ(static_cast<DWORD>(REG_MULTI_SZ), type);
    EXPECT_EQ(list, bytes);
    EXPECT_FALSE(scratch.KeyExists("Missing"));
}

struct SetCase {
    std::string data;
    DWORD expectedType;
    std::string expected;
};

TEST(RegistryActionsSetValue, FirstDigitOneToNineGivesThatDwordAnythingElseATextCutAt259Bytes) {
    const std::string longText(300, 'L');
    const std::vector<SetCase> cases = {
        {"7", REG_DWORD, Dword(7)},
        {"12", REG_DWORD, Dword(1)},
        {"9X", REG_DWORD, Dword(9)},
        {"0", REG_SZ, Bytes("0\0", 2)},
        {"", REG_SZ, Bytes("\0", 1)},
        {"C:\\TAVIK", REG_SZ, Bytes("C:\\TAVIK\0", 9)},
        {longText.substr(0, 259), REG_SZ, longText.substr(0, 259) + '\0'},
        {longText, REG_SZ, longText.substr(0, 259) + '\0'},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.data);
        TestRegistryKey scratch("SetValue");
        scratch.Build({"K"});
        SetRegValue(scratch.Handle(), "K", "Value", c.data);
        DWORD type = 0;
        std::string bytes;
        ASSERT_TRUE(scratch.ReadValue("K", "Value", type, bytes));
        EXPECT_EQ(c.expectedType, type);
        EXPECT_EQ(c.expected, bytes);
    }
}

// No value command acts on the root key itself, however the empty path is
// written; the scratch key stands in for the root here.
TEST(RegistryActionsSetValue, EmptyPathWritesNothing) {
    TestRegistryKey scratch("SetValueRoot");
    for (const char* path : {"", "\\", "\\\\"}) {
        SetRegValue(scratch.Handle(), path, "Value", "TAVIK");
        DWORD type = 0;
        std::string bytes;
        EXPECT_FALSE(scratch.ReadValue("", "Value", type, bytes)) << path;
    }
}

TEST(RegistryActionsSetValue, MissingKeyIsNotCreated) {
    TestRegistryKey scratch("SetValueMissing");
    SetRegValue(scratch.Handle(), "Missing", "Value", "7");
    SetRegValue(nullptr, scratch.Path() + "\\Missing2", "Value", "7");
    EXPECT_TRUE(scratch.ListKeys().empty());
}

}  // namespace
}  // namespace ovrin
