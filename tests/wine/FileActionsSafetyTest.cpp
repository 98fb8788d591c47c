// What the folder actions refuse to do: enter links, remove roots and the
// system's folders; and the bounded retry while file handles run short.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iostream>

#include "actions/FileActions.h"
#include "actions/FileDelete.h"
#include "actions/GuardedFileSystem.h"
#include "actions/ProtectedFolder.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"
#include "tests/wine/TestText.h"

namespace ovrin {
namespace {

using test::MakeTree;
using test::PathExists;

// A tree holding a Unix symlink to a folder outside it.
class FileActionsLinks : public ::testing::Test {
protected:
    // The Ovrin folder starts empty, so a link named Shared that a test adds becomes its lone
    // entry.
    void SetUp() override {
        MakeTree(target_, {"target.txt", "sub\\", "sub\\deep.txt"});
        MakeTree(tree_, {"a\\", "a\\b.txt", "c.txt"});
        MakeTree(ovrin_, {});
    }
    // Runs before the members are destroyed, so the links are taken away while the scratch folder
    // object still exists.
    void TearDown() override {
        for (const std::string& link : links_) test::RemoveUnixLink(test::UnixPath(link), link);
    }

    void Link(const std::string& link) {
        ASSERT_TRUE(test::MakeUnixLink(test::UnixPath(target_), test::UnixPath(link), link));
        ASSERT_TRUE(GetFileAttributesA(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
        links_.push_back(link);
    }
    // Looks at one file directly in the target and one a level down, so that a walk which entered
    // the link shows at either depth.
    void ExpectTargetUntouched() {
        for (const char* kept : {"\\target.txt", "\\sub\\deep.txt"}) EXPECT_TRUE(PathExists(target_ + kept)) << kept;
    }

    // Must stay the first member: the paths below are initialised from it, in order of
    // declaration.
    test::ScratchFolder scratch_{"file-links"};
    std::string target_ = scratch_ / "Target";
    std::string tree_ = scratch_ / "Tree";
    std::string ovrin_ = scratch_ / "Ovrin";
    std::vector<std::string> links_;
};

TEST_F(FileActionsLinks, TreeWalkNeverEntersALink) {
    Link(tree_ + "\\a\\Link");
    test::RecordingPrompt prompt;

    DeleteFolderTree(tree_);

    EXPECT_TRUE(prompt.Asked().empty());
    ExpectTargetUntouched();
    EXPECT_FALSE(PathExists(tree_ + "\\a\\b.txt"));
    EXPECT_FALSE(PathExists(tree_ + "\\c.txt"));
}

// Named by the script itself, the link loses at most the link (Wine cannot
// remove a Unix symlink through the Windows API, so here it stays).
TEST_F(FileActionsLinks, ANamedLinkIsNeverEntered) {
    Link(tree_ + "\\Named");
    test::RecordingPrompt prompt;

    DeleteFolderTree(tree_ + "\\Named");
    DeleteFolderIfEmpty(tree_ + "\\Named");

    EXPECT_TRUE(prompt.Asked().empty());
    ExpectTargetUntouched();
}

TEST_F(FileActionsLinks, LoneSharedLinkIsNotEntered) {
    Link(ovrin_ + "\\Shared");
    test::RecordingPrompt prompt;

    DeleteFolderIfEmpty(ovrin_);

    EXPECT_TRUE(prompt.Asked().empty());
    ExpectTargetUntouched();
}

// The look the walk takes before it enters a folder, and after every wait
// at the folder it is in: a link to a folder lists as a folder (0x410),
// and only the reparse bit keeps the walk out of it.
TEST_F(FileActionsLinks, OnlyAPlainFolderIsOneToEnter) {
    Link(tree_ + "\\Link");
    struct Row {
        std::string folder;
        bool plain;
    };
    const Row rows[] = {{tree_ + "\\a", true}, {tree_ + "\\Link", false}, {tree_ + "\\missing", false}};
    for (const Row& row : rows) {
        const std::optional<CheckedPath> folder = PathGuard::RemovableFolder(row.folder);
        ASSERT_TRUE(folder) << row.folder;
        EXPECT_EQ(IsPlainFolderAt(*folder), row.plain) << row.folder;
    }
    const std::optional<CheckedPath> tree = PathGuard::Folder(tree_);
    ASSERT_TRUE(tree);
    const std::optional<CheckedPath> file = PathGuard::FileIn(*tree, "c.txt");
    ASSERT_TRUE(file);
    EXPECT_FALSE(IsPlainFolderAt(*file)) << "a file";
}

// A link goes by the call for its kind; each call refuses the other kind,
// so a link handed to the wrong one would stay. Shown on plain entries,
// which Wine removes as Windows removes links.
TEST_F(FileActionsLinks, TheLinkCallsAreTheFolderAndTheFileRemovals) {
    MakeTree(tree_, {"Empty\\"});
    const std::optional<CheckedPath> folder = PathGuard::RemovableFolder(tree_ + "\\Empty");
    const std::optional<CheckedPath> tree = PathGuard::Folder(tree_);
    ASSERT_TRUE(folder && tree);
    const std::optional<CheckedPath> file = PathGuard::FileIn(*tree, "c.txt");
    ASSERT_TRUE(file);
    EXPECT_FALSE(LinkCallsAt(*folder).DeleteAsFile());
    EXPECT_FALSE(LinkCallsAt(*file).RemoveAsFolder());
    EXPECT_TRUE(PathExists(folder->Text()) && PathExists(file->Text()));
    EXPECT_TRUE(LinkCallsAt(*folder).RemoveAsFolder());
    EXPECT_TRUE(LinkCallsAt(*file).DeleteAsFile());
    EXPECT_FALSE(PathExists(folder->Text()));
    EXPECT_FALSE(PathExists(file->Text()));
}

// The buffer starts zeroed, so a failed call yields an empty string.
std::string WindowsFolder() {
    char buffer[MAX_PATH] = {};
    GetWindowsDirectoryA(buffer, MAX_PATH);
    return buffer;
}

std::string SystemFolder() {
    char buffer[MAX_PATH] = {};
    GetSystemDirectoryA(buffer, MAX_PATH);
    return buffer;
}

// Works on its own copy in place, by the ANSI rules of the system and not those of the C locale.
std::string Lower(std::string text) {
    CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

TEST(FileActionsProtected, RootsAndSystemFoldersAndTheirParents) {
    const std::string windows = WindowsFolder();
    const std::string system = SystemFolder();
    // For C:\windows this gives C: without a backslash, and substr(3) below gives windows, so the
    // path through System32 climbs to the root and comes back to C:\windows.
    const std::string drive = windows.substr(0, 2);
    const std::string protectedFolders[] = {
        "", "\\", "/", drive, drive + "\\", drive + "/", drive + "\\\\", drive + "\\.",
        Lower(drive) + "\\", windows + "\\..", windows, Lower(windows), windows + "\\",
        windows + "/.", windows + "\\System32\\..\\..\\" + windows.substr(3), system, Lower(system) + "\\",
        system + "\\..", "\\\\server\\share", "\\\\server\\share\\", "//server/share", "\\\\server",
        "\\\\server\\share\\folder\\..", "\\\\?\\" + drive + "\\", "\\\\?\\UNC\\server\\share",
        drive + "\\ovrin-tests\\..",
    };
    for (const std::string& folder : protectedFolders) EXPECT_TRUE(IsProtectedFolder(folder)) << folder;

    // The near misses: a name that merely begins like the Windows folder (windows + X), and
    // folders one level below a protected one or a share root.
    const std::string ordinaryFolders[] = {
        drive + "\\ovrin-tests", windows + "\\Ovrin", windows + "X", system + "\\Tavik",
        "\\\\server\\share\\folder", drive + "\\Program Files\\Ovrin",
    };
    for (const std::string& folder : ordinaryFolders) EXPECT_FALSE(IsProtectedFolder(folder)) << folder;
}

// Prints the list as the tool computes it on the running Windows version
// (the 95-family suite runs this too): each listed folder is protected, a
// product's folder inside it is not.
TEST(FileActionsProtected, EveryListedFolderAndNotItsProductFolders) {
    const std::vector<std::string> listed = ListProtectedFolders();
    std::cout << "Windows version " << std::hex << GetVersion() << std::dec << ", " << listed.size()
              << " protected folders:\n";
    for (const std::string& folder : listed) std::cout << "  " << folder << "\n";
    std::cout << "admin share \\\\localhost\\C$\\windows served: "
              << (GetFileAttributesA("\\\\localhost\\C$\\windows") != INVALID_FILE_ATTRIBUTES ? "yes" : "no") << "\n";
    EXPECT_NE(std::find(listed.begin(), listed.end(), test::Upper(WindowsFolder())), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), test::Upper(SystemFolder())), listed.end());
    for (const std::string& folder : listed) {
        EXPECT_TRUE(IsProtectedFolder(folder)) << folder;
        EXPECT_TRUE(IsProtectedFolder(Lower(folder) + "\\")) << folder;
        EXPECT_FALSE(IsProtectedFolder(folder + "\\Ovrin Product Folder")) << folder;
    }
}

// A drive letter of its own, pointing at a scratch folder, stands for a
// drive root that may be wiped without harm if the refusal ever fails.
class FileActionsProtectedDrive : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(content_, {"keep.txt", "sub\\", "sub\\keep.txt"});
        const std::string devices = test::UnixPath("C:\\");  // ".../dosdevices/c:/"
        // Keeps the subtraction of 3 below from wrapping round, as the size is unsigned.
        ASSERT_GT(devices.size(), 3u);
        for (char letter = 'q'; letter <= 'y' && drive_.empty(); ++letter) {
            const std::string candidate = std::string(1, letter) + ":";
            // A letter already in use is passed over, so the test works on a drive that it made
            // itself.
            if (PathExists(candidate + "\\")) continue;
            // Cuts the three characters c:/ off the end and puts the new letter there:
            // .../dosdevices/c:/ becomes .../dosdevices/q: for the first candidate.
            unixLink_ = devices.substr(0, devices.size() - 3) + candidate;
            // Set only once the link is made, so an empty drive_ means there is no drive to test
            // and none for TearDown to remove.
            if (test::MakeUnixLink(test::UnixPath(content_), unixLink_, candidate + "\\keep.txt")) drive_ = candidate;
        }
        ASSERT_FALSE(drive_.empty());
    }
    void TearDown() override {
        if (!drive_.empty()) test::RemoveUnixLink(unixLink_, drive_ + "\\keep.txt");
    }

    test::ScratchFolder scratch_{"file-drive"};
    std::string content_ = scratch_ / "Drive";
    std::string drive_;
    std::string unixLink_;
};

TEST_F(FileActionsProtectedDrive, DriveRootIsNeverEmptied) {
    test::RecordingPrompt prompt;
    for (const std::string& root : {drive_, drive_ + "\\", drive_ + "/", drive_ + "\\sub\\.."}) {
        DeleteFolderTree(root);
        DeleteFolderIfEmpty(root);
    }
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_TRUE(PathExists(content_ + "\\keep.txt"));
    EXPECT_TRUE(PathExists(content_ + "\\sub\\keep.txt"));

    DeleteFolderTree(drive_ + "\\sub");
    EXPECT_FALSE(PathExists(content_ + "\\sub"));
}

// DeleteFileA stand-in failing with a chosen code a number of times.
struct FakeDelete {
    // Static because Delete is handed over as a plain function without an object; the values
    // outlast a row and must be set anew for each.
    static int calls;
    static int failures;
    static DWORD error;
    static bool Delete(const CheckedPath&) {
        ++calls;
        // With failures at 3, calls 1 to 3 fail and the fourth succeeds, which gives the 4 calls
        // expected in the table.
        if (calls > failures) return true;
        // The reason for a failure travels through the thread's last error, as it does with the
        // real DeleteFileA.
        SetLastError(error);
        return false;
    }
};
int FakeDelete::calls = 0;
int FakeDelete::failures = 0;
DWORD FakeDelete::error = 0;

TEST(FileActionsShortage, RetriesAShortageOfHandlesABoundedNumberOfTimes) {
    // One failure fewer than kShortageAttempts still ends in success on the last attempt; a
    // lasting shortage hands back its own error after that many calls. The other errors are
    // returned after a single call, since they are not shortages.
    const struct {
        int failures;
        DWORD error;
        DWORD result;
        int calls;
    } rows[] = {
        {0, 0, 0, 1},
        {3, ERROR_TOO_MANY_OPEN_FILES, 0, 4},
        {kShortageAttempts - 1, ERROR_TOO_MANY_OPEN_FILES, 0, kShortageAttempts},
        {1000, ERROR_TOO_MANY_OPEN_FILES, ERROR_TOO_MANY_OPEN_FILES, kShortageAttempts},
        {1000, ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND, 1},
        {1000, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED, 1},
        {1000, ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION, 1},
    };
    const std::optional<CheckedPath> file = PathGuard::Folder("C:\\x");
    ASSERT_TRUE(file);
    for (const auto& row : rows) {
        FakeDelete::calls = 0;
        FakeDelete::failures = row.failures;
        FakeDelete::error = row.error;
        EXPECT_EQ(DeleteFileRetryingShortage(*file, FakeDelete::Delete), row.result) << row.failures;
        EXPECT_EQ(FakeDelete::calls, row.calls) << row.failures << " " << row.error;
    }
}

}  // namespace
}  // namespace ovrin
