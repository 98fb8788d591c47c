// Entries inside a product tree whose listed names would lead out of it or
// cannot be spelt in the ANSI code page: the walk joins only clean names,
// falls back on the short name, and otherwise leaves the entry and says so.
#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>

#include "actions/FileActions.h"
#include "actions/CheckedPath.h"
#include "actions/LeftEntries.h"
#include "actions/Platform.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

using test::PathExists;

using test::LeftLog;

bool MakeWideFolder(const std::wstring& path) { return CreateDirectoryW(path.c_str(), nullptr) != FALSE; }

bool MakeWideFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// The ANSI listing of one wide-named entry: its long and short name.
WIN32_FIND_DATAA ListedAs(const std::wstring& path) {
    WIN32_FIND_DATAW wide;
    WIN32_FIND_DATAA found = {};
    HANDLE listing = FindFirstFileW(path.c_str(), &wide);
    if (listing == INVALID_HANDLE_VALUE) return found;
    FindClose(listing);
    WideCharToMultiByte(CP_ACP, 0, wide.cFileName, -1, found.cFileName, MAX_PATH, nullptr, nullptr);
    WideCharToMultiByte(CP_ACP, 0, wide.cAlternateFileName, -1, found.cAlternateFileName, 14, nullptr, nullptr);
    return found;
}

// Victims two levels above the product tree, at the paths its hostile
// entries spell once their full-width backslashes turn into plain ones.
class HostileNames : public ::testing::Test {
protected:
    void SetUp() override {
        test::MakeTree(outer_, {"Victim\\", "Victim\\keep.txt", "keep.txt", "A\\", "A\\B\\"});
        test::MakeTree(tree_, {"plain.txt", "Sub\\", "Sub\\plain.txt"});
    }

    test::Snapshot Outside() const {
        test::Snapshot out;
        test::SnapshotFiles("C:", out);
        test::Snapshot outside;
        for (const std::string& line : out) {
            if (line.compare(0, tree_.size() + 1, tree_ + "\\") != 0) outside.insert(line);
        }
        return outside;
    }

    test::ScratchFolder scratch_{"names"};
    std::string outer_ = scratch_ / "Outer";
    std::string tree_ = outer_ + "\\A\\B\\Product";
};

TEST_F(HostileNames, NothingOutsideTheTreeChanges) {
    const std::wstring fullWidth = L"..\xFF3C..\xFF3C..\xFF3C";
    ASSERT_TRUE(MakeWideFolder(Wide(tree_) + L"\\" + fullWidth + L"Victim"));
    ASSERT_TRUE(MakeWideFile(Wide(tree_) + L"\\" + fullWidth + L"keep.txt"));
    ASSERT_TRUE(MakeWideFolder(Wide(tree_) + L"\\Sub\\" + L"..\xFF3C..\xFF3C..\xFF3C..\xFF3CVictim"));
    const bool unixNames = test::MakeUnixFolder(tree_, "..\\\\..\\\\..\\\\Victim") &&
                           test::MakeUnixFolder(tree_ + "\\Sub", "..\\\\..\\\\..\\\\..\\\\Victim");
    EXPECT_TRUE(unixNames) << "no folder with backslashes in its Unix name";
    const WIN32_FIND_DATAA listed = ListedAs(Wide(tree_) + L"\\" + fullWidth + L"keep.txt");
    std::cout << "full-width name listed as \"" << listed.cFileName << "\", short \"" << listed.cAlternateFileName
              << "\"\n";
    const test::Snapshot before = Outside();
    test::RecordingPrompt prompt;
    LeftLog left;

    DeleteFolderTree(tree_);

    EXPECT_EQ(Outside(), before) << "changed outside:\n" << test::Difference(before, Outside());
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_TRUE(PathExists(outer_ + "\\Victim\\keep.txt"));
    EXPECT_TRUE(PathExists(outer_ + "\\keep.txt"));
    for (const LeftEntry& entry : left.entries) {
        std::cout << "left: " << entry.folder << " | " << entry.listedName << " | " << static_cast<int>(entry.reason)
                  << "\n";
        EXPECT_EQ(entry.folder.compare(0, tree_.size(), tree_), 0) << entry.folder;
    }
}

// "Privet.txt" in Cyrillic lists as "??????.txt" in code page 1252: it goes
// by its short name where the file system gives one, else it is left and
// told, never prompted for.
TEST_F(HostileNames, AnUnspellableNameGoesByItsShortName) {
    const std::wstring name = L"\x041F\x0440\x0438\x0432\x0435\x0442.txt";
    ASSERT_TRUE(MakeWideFile(Wide(tree_) + L"\\" + name));
    const WIN32_FIND_DATAA listed = ListedAs(Wide(tree_) + L"\\" + name);
    std::cout << "listed as \"" << listed.cFileName << "\", short \"" << listed.cAlternateFileName << "\"\n";
    test::RecordingPrompt prompt;
    LeftLog left;

    DeleteFolderTree(tree_);

    EXPECT_TRUE(prompt.Asked().empty());
    const bool gone = GetFileAttributesW((Wide(tree_) + L"\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES;
    if (listed.cAlternateFileName[0] != '\0') {
        EXPECT_TRUE(gone);
        EXPECT_FALSE(PathExists(tree_));
    } else {
        EXPECT_FALSE(gone);
        ASSERT_FALSE(left.entries.empty());
        EXPECT_EQ(left.entries.front().reason, LeftReason::UnspellableName);
    }
}

// Whether `folder` lists an entry spelt `name`, and its short name there.
bool ListsEntry(const std::string& folder, const std::string& name, std::string& shortName) {
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return false;
    bool listed = false;
    do {
        listed = name == found.cFileName;
        if (listed) shortName = found.cAlternateFileName;
    } while (!listed && FindNextFileA(listing, &found));
    FindClose(listing);
    return listed;
}

// Names the walk cannot reach by their own spelling, made from Linux as
// another system's program would: each is left, and the reason says what
// about its name kept it; the plain file beside them goes. The path walk
// (the one Windows takes) reaches such an entry by the short name its
// listing gives, where it gives one, and so it goes; the held walk opens
// entries by their own names.
struct NameReasonCase {
    const char* unixName;
    bool folder;
    LeftReason reason;
};

const NameReasonCase kNameReasonCases[] = {
    {"nul", true, LeftReason::DeviceName},
    {"Com1.txt", true, LeftReason::DeviceName},
    {"sub.", true, LeftReason::TrailingDotOrBlank},
    {"sub.", false, LeftReason::TrailingDotOrBlank},
    {"end ", true, LeftReason::TrailingDotOrBlank},
    {"end ", false, LeftReason::TrailingDotOrBlank},
};

TEST_F(HostileNames, EachNameThatKeepsTheWalkOffIsLeftWithItsOwnReason) {
    for (const NameReasonCase& row : kNameReasonCases) {
        SCOPED_TRACE(std::string("\"") + row.unixName + (row.folder ? "\" folder" : "\" file"));
        test::ScratchFolder tree{"name-reason"};
        test::MakeTree(tree.Path(), {"plain.txt"});
        ASSERT_TRUE(row.folder ? test::MakeUnixFolder(tree.Path(), row.unixName)
                               : test::MakeUnixFile(tree.Path(), row.unixName));
        std::string shortName;
        ASSERT_TRUE(ListsEntry(tree.Path(), row.unixName, shortName));
        const bool byShortName = !CurrentPlatform().holdsFoldersOpen && !shortName.empty();
        test::RecordingPrompt prompt;
        LeftLog left;

        DeleteFolderTree(tree.Path());

        EXPECT_FALSE(PathExists(tree / "plain.txt"));
        EXPECT_TRUE(prompt.Asked().empty());
        if (byShortName) {
            EXPECT_FALSE(ListsEntry(tree.Path(), row.unixName, shortName)) << "gone by its short name";
            EXPECT_FALSE(PathExists(tree.Path())) << "and the tree with it";
            continue;
        }
        bool named = false;
        for (const LeftEntry& entry : left.entries) {
            if (entry.folder != tree.Path() || entry.listedName.empty()) continue;
            std::cout << "left: " << entry.listedName << " | " << static_cast<int>(entry.reason) << "\n";
            named = true;
            EXPECT_EQ(row.reason, entry.reason) << entry.listedName;
        }
        EXPECT_TRUE(named) << "the entry was not named as left";
        EXPECT_TRUE(test::RemoveUnixEntry(tree.Path(), row.unixName));
    }
}

// The same names given by a command: the guard's verdict names the fault.
struct GuardReasonCase {
    const char* path;
    const char* reason;
};

const GuardReasonCase kGuardReasonCases[] = {
    {"C:\\Ovrin\\nul", "a device's name, which the system reads as the device, not a file"},
    {"C:\\Ovrin\\LPT1.log\\x", "a device's name, which the system reads as the device, not a file"},
    {"C:\\Ovrin\\sub.", "a component ending in a dot or blank"},
    {"C:\\Ovrin\\end \\x", "a component ending in a dot or blank"},
};

TEST(GuardReasons, AFolderNamedByTheScriptGetsTheVerdictOfItsName) {
    for (const GuardReasonCase& row : kGuardReasonCases) {
        GuardVerdict why;
        EXPECT_FALSE(PathGuard::RemovableFolder(row.path, &why)) << row.path;
        EXPECT_EQ(row.reason, why.Describe()) << row.path;
    }
}

}  // namespace
}  // namespace ovrin
