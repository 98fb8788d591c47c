// Putting one file in the place of another.
#include <gtest/gtest.h>
#include <windows.h>

#include "actions/FileActions.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

using test::PathExists;
using test::ReadBytes;

class FileActionsRename : public ::testing::Test {
protected:
    test::ScratchFolder scratch_{"file-rename"};
};

TEST_F(FileActionsRename, ReplacesAnExistingTarget) {
    test::WriteBytes(scratch_ / "new.dll", "fresh");
    test::WriteBytes(scratch_ / "old.dll", "stale");

    RenameFileInFolder(scratch_.Path(), "new.dll", "old.dll");

    EXPECT_FALSE(PathExists(scratch_ / "new.dll"));
    EXPECT_EQ(ReadBytes(scratch_ / "old.dll"), "fresh");
}

TEST_F(FileActionsRename, MissingCurrentNameStillDeletesTheTarget) {
    test::WriteBytes(scratch_ / "old.dll", "stale");

    RenameFileInFolder(scratch_.Path(), "new.dll", "old.dll");

    EXPECT_FALSE(PathExists(scratch_ / "old.dll"));
    EXPECT_FALSE(PathExists(scratch_ / "new.dll"));
}

TEST_F(FileActionsRename, AnEmptyTextDoesNothing) {
    test::WriteBytes(scratch_ / "new.dll", "fresh");
    test::WriteBytes(scratch_ / "old.dll", "stale");
    test::WorkingDirectory cwd(scratch_.Path());

    RenameFileInFolder("", "new.dll", "old.dll");
    RenameFileInFolder(scratch_.Path(), "", "old.dll");
    RenameFileInFolder(scratch_.Path(), "new.dll", "");

    EXPECT_EQ(ReadBytes(scratch_ / "new.dll"), "fresh");
    EXPECT_EQ(ReadBytes(scratch_ / "old.dll"), "stale");
}

}  // namespace
}  // namespace ovrin
