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

// Checks RenameFileInFolder on real files in a scratch folder that each test gets afresh. Source
// and target hold different bytes, so reading the target afterwards tells whether it was replaced,
// kept or lost. The cases run from a plain replacement through a missing source and two names of
// one file to empty arguments.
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

    // The target goes even though nothing can take its place: only old.dll exists before the call,
    // and neither name exists after it.
    RenameFileInFolder(scratch_.Path(), "new.dll", "old.dll");

    EXPECT_FALSE(PathExists(scratch_ / "old.dll"));
    EXPECT_FALSE(PathExists(scratch_ / "new.dll"));
}

// Two names of one file: the target must not be deleted, it is the file.
TEST_F(FileActionsRename, OntoItselfKeepsTheFile) {
    test::WriteBytes(scratch_ / "Pakrit.ini", "pakrit settings");
    test::WriteBytes(scratch_ / "Velmora Settings.ini", "velmora settings");
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(0u, GetShortPathNameA((scratch_ / "Velmora Settings.ini").c_str(), shortPath, MAX_PATH));
    // Keeps what follows the last backslash, so a path ending in \VELMOR~1.INI would give
    // VELMOR~1.INI.
    const std::string shortName = std::string(shortPath).substr(std::string(shortPath).rfind('\\') + 1);
    // Without a distinct short name the last two renames below would not test two spellings of one
    // file.
    ASSERT_NE("Velmora Settings.ini", shortName);

    // The same text twice, then a change of case, then long name to short and short to long; a
    // delete of the target first would lose the file in each.
    RenameFileInFolder(scratch_.Path(), "PAKRIT.INI", "PAKRIT.INI");
    RenameFileInFolder(scratch_.Path(), "Pakrit.ini", "PAKRIT.INI");
    RenameFileInFolder(scratch_.Path(), "VELMORA SETTINGS.INI", shortName);
    RenameFileInFolder(scratch_.Path(), shortName, "Velmora Settings.ini");

    EXPECT_EQ(ReadBytes(scratch_ / "Pakrit.ini"), "pakrit settings");
    EXPECT_EQ(ReadBytes(scratch_ / "Velmora Settings.ini"), "velmora settings");
}

TEST_F(FileActionsRename, AnEmptyTextDoesNothing) {
    test::WriteBytes(scratch_ / "new.dll", "fresh");
    test::WriteBytes(scratch_ / "old.dll", "stale");
    // With the scratch folder as working directory, an empty folder taken as a relative path would
    // find both files here, and the checks below would notice.
    test::WorkingDirectory cwd(scratch_.Path());

    RenameFileInFolder("", "new.dll", "old.dll");
    RenameFileInFolder(scratch_.Path(), "", "old.dll");
    RenameFileInFolder(scratch_.Path(), "new.dll", "");

    EXPECT_EQ(ReadBytes(scratch_ / "new.dll"), "fresh");
    EXPECT_EQ(ReadBytes(scratch_ / "old.dll"), "stale");
}

}  // namespace
}  // namespace ovrin
