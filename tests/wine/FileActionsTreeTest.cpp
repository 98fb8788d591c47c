// Deleting folder trees and single files on the real file system, with the
// retry prompt answered by the test.
#include <gtest/gtest.h>
#include <windows.h>

#include "actions/FileActions.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

using test::MakeTree;
using test::PathExists;
using test::RecordingPrompt;

// Runs DeleteFolderTree and DeleteFileInFolder on real files and checks three things: what is
// gone, what stays, and how often the retry prompt was asked. Each test starts with its own
// scratch folder and a path Tree inside it, which the base fixture names but does not create. The
// derived fixtures fill it, one with a tree holding a locked file, the other with a single
// Readme.txt. A test puts its RecordingPrompt in place before it deletes, and the prompt's
// callback can free the locked file before it answers.
class FileActionsTree : public ::testing::Test {
protected:
    test::ThreadLanguage english_{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)};
    test::ScratchFolder scratch_{"file-tree"};
    // Built from scratch_, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::string root_ = scratch_ / "Tree";
};

TEST_F(FileActionsTree, RemovesFilesWhateverTheirAttributes) {
    MakeTree(root_, {"a\\", "a\\b\\", "a\\b\\ro.txt", "a\\hidden.txt", "system.dll", "c\\",
                     "c\\all.txt", "plain.txt"});
    // Windows refuses to delete a read-only file, so ro.txt and all.txt go only if the attribute
    // is cleared first. Hidden and system alone do not block a deletion.
    SetFileAttributesA((root_ + "\\a\\b\\ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA((root_ + "\\a\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA((root_ + "\\system.dll").c_str(), FILE_ATTRIBUTE_SYSTEM);
    SetFileAttributesA((root_ + "\\c\\all.txt").c_str(),
                       FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    RecordingPrompt prompt;

    DeleteFolderTree(root_);

    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_FALSE(PathExists(root_));
    // The deletion ends at the folder it was given; the parent stays.
    EXPECT_TRUE(PathExists(scratch_.Path()));
}

TEST_F(FileActionsTree, MissingFolderAsksNothing) {
    RecordingPrompt prompt;
    DeleteFolderTree(root_);
    // Here the parent is missing too, not just the last folder.
    DeleteFolderTree(scratch_ / "nothing\\below");
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_TRUE(PathExists(scratch_.Path()));
}

// A file held open without sharing deep in the tree: one prompt that names
// the file's own folder.
class FileActionsHeldInTree : public FileActionsTree {
protected:
    void SetUp() override {
        MakeTree(root_, {"a\\", "a\\b\\", "a\\b\\held.txt", "a\\b\\after.txt", "a\\before.txt",
                         "c\\", "c\\d\\", "c\\d\\x.txt", "top.txt"});
        // Share mode 0 makes every other open fail, even from this same process, so the file
        // cannot be deleted while held_ is open.
        held_ = CreateFileA(HeldPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held_, INVALID_HANDLE_VALUE);
    }
    // Runs before the fixture's members are destroyed, so the file is free by the time scratch_
    // goes.
    void TearDown() override { LetGo(); }

    std::string HeldPath() const { return root_ + "\\a\\b\\held.txt"; }
    // Resetting the handle makes a second call harmless: the retry test lets go inside the prompt,
    // and TearDown calls this again.
    void LetGo() {
        if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
        held_ = INVALID_HANDLE_VALUE;
    }

    HANDLE held_ = INVALID_HANDLE_VALUE;
};

TEST_F(FileActionsHeldInTree, CancelLeavesTheFileAndTheFoldersAboveIt) {
    RecordingPrompt prompt;

    DeleteFolderTree(root_);

    // Asserted rather than expected, since the next line indexes the first entry.
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0], HeldPath());
    EXPECT_TRUE(PathExists(HeldPath()));
    // after.txt lies beside the held file and \c in another branch, so one failure must not end
    // the walk.
    for (const char* gone : {"\\a\\b\\after.txt", "\\a\\before.txt", "\\c", "\\top.txt"}) {
        EXPECT_FALSE(PathExists(root_ + gone)) << gone;
    }
}

TEST_F(FileActionsHeldInTree, RetryAfterTheHolderLetGoDeletesIt) {
    RecordingPrompt prompt([this](std::size_t) {
        LetGo();
        return IDRETRY;
    });

    DeleteFolderTree(root_);

    EXPECT_EQ(prompt.Asked().size(), 1u);
    EXPECT_FALSE(PathExists(root_));
}

TEST_F(FileActionsHeldInTree, HeldByAnotherProcess) {
    // SetUp's own handle shares nothing, so the other process could not open the file until it is
    // closed.
    LetGo();
    HANDLE holder = test::StartProcess("\"" + test::BinFolder() + "\\hold_file.exe\" \"" + HeldPath() + "\" 0");
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(test::WaitForFile(HeldPath() + ".held", 10000));
    RecordingPrompt prompt([&](std::size_t index) {
        // A second prompt is cancelled, so a failed retry ends in a wrong count below instead of
        // asking again.
        if (index > 0) return IDCANCEL;
        test::WriteBytes(HeldPath() + ".release", "");
        // A process's handles are closed by the time it has ended, so the wait comes before the
        // retry is answered.
        WaitForSingleObject(holder, 10000);
        return IDRETRY;
    });

    DeleteFolderTree(root_);
    CloseHandle(holder);

    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0], HeldPath());
    EXPECT_FALSE(PathExists(HeldPath()));
}

class FileActionsDeleteFile : public FileActionsTree {
protected:
    void SetUp() override {
        CreateDirectoryA(root_.c_str(), nullptr);
        test::WriteBytes(path_, "data");
    }
    // The base fixture is constructed first, so root_ is already set here.
    std::string path_ = root_ + "\\Readme.txt";
};

TEST_F(FileActionsDeleteFile, DeletesAPlainFile) {
    RecordingPrompt prompt;
    DeleteFileInFolder(root_, "Readme.txt");
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_FALSE(PathExists(path_));
}

TEST_F(FileActionsDeleteFile, MissingFileAsksNothing) {
    RecordingPrompt prompt;
    DeleteFileInFolder(root_, "Other.txt");
    // Same file name in a missing folder: the Readme.txt in root_ must not be touched instead.
    DeleteFileInFolder(scratch_ / "missing", "Readme.txt");
    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_TRUE(PathExists(path_));
}

// The script named the file: its read-only attribute, and that one alone,
// is cleared and the file deleted, without a prompt.
TEST_F(FileActionsDeleteFile, ReadOnlyFileIsDeletedWithoutAPrompt) {
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY);
    RecordingPrompt prompt([](std::size_t) { return IDRETRY; });
    test::LeftLog left;

    DeleteFileInFolder(root_, "Readme.txt");

    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_FALSE(PathExists(path_));
    EXPECT_TRUE(left.entries.empty());
}

// Held as well: the deletion still fails, the user is asked, and after
// Cancel the file is left for the restart with only read-only cleared.
TEST_F(FileActionsDeleteFile, ReadOnlyHeldFileKeepsItsOtherAttributesAndIsLeft) {
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    HANDLE held = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RecordingPrompt prompt;
    test::LeftLog left;

    DeleteFileInFolder(root_, "Readme.txt");

    // Closed before the checks, as a failing ASSERT returns from the test at once.
    CloseHandle(held);
    EXPECT_EQ(prompt.Asked().size(), 1u);
    const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    // The mask drops unrelated bits such as archive: attributes 0x22 & 0x3 give 0x2, hidden alone.
    EXPECT_EQ(DWORD{FILE_ATTRIBUTE_HIDDEN}, GetFileAttributesA(path_.c_str()) & kept);
    ASSERT_EQ(1u, left.entries.size());
    EXPECT_EQ(LeftReason::NotDeleted, left.entries[0].reason);
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileActionsDeleteFile, HeldFilePromptsUntilLetGo) {
    HANDLE held = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RecordingPrompt prompt([&](std::size_t) {
        // The handle closes before the answer is returned, so the retry finds the file free and
        // one prompt is enough.
        CloseHandle(held);
        return IDRETRY;
    });

    DeleteFileInFolder(root_, "Readme.txt");

    EXPECT_EQ(prompt.Asked().size(), 1u);
    EXPECT_FALSE(PathExists(path_));
}

}  // namespace
}  // namespace ovrin
