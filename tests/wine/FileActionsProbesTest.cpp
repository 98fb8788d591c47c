// The two file probes on real folders.
#include <gtest/gtest.h>
#include <windows.h>

#include "actions/FileActions.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

class FileActionsProbes : public ::testing::Test {
protected:
    void SetUp() override {
        test::MakeTree(scratch_.Path(), {"Empty\\", "Folder\\", "Folder\\Setup.ini", "Folder\\Data\\",
                                         "Folder\\\xe4nderung.txt"});
    }
    test::ScratchFolder scratch_{"file-probes"};
};

TEST_F(FileActionsProbes, FolderHasEntries) {
    const struct {
        std::string folder;
        int expected;
    } rows[] = {
        {scratch_ / "Empty", 1},
        {scratch_ / "Folder", 1},
        {scratch_ / "Missing", 0},
        {scratch_ / "Folder\\Setup.ini", 0},
    };
    for (const auto& row : rows) EXPECT_EQ(FolderHasEntries(row.folder), row.expected) << row.folder;
}

TEST_F(FileActionsProbes, FolderHasFile) {
    const std::string folder = scratch_ / "Folder";
    const struct {
        std::string folder;
        const char* name;
        int expected;
    } rows[] = {
        {folder, "Setup.ini", 1},
        {folder, "SETUP.INI", 1},
        {folder, "setup.ini", 1},
        {folder, "\xc4NDERUNG.TXT", 1},  // upper-cased in code page 1252
        {folder, "Data", 0},            // a folder is not a file
        {folder, "Setup", 0},
        {folder, "", 0},
        {scratch_ / "Empty", "Setup.ini", 0},
        {scratch_ / "Missing", "Setup.ini", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FolderHasFile(row.folder, row.name), row.expected) << row.folder << " " << row.name;
    }
}

TEST_F(FileActionsProbes, TheProgramLooksForItsScriptInTheWorkingDirectory) {
    test::WorkingDirectory cwd(scratch_ / "Folder");
    EXPECT_EQ(FolderHasFile("", "Setup.ini"), 0);  // a relative folder is no trace
    EXPECT_EQ(FolderHasFile(".", "Setup.ini"), 0);
    EXPECT_EQ(WorkingFolderHasFile("OvrinCleanTool.cfg"), 0);

    test::WriteBytes(scratch_ / "Folder\\ovrincleantool.CFG", "");
    EXPECT_EQ(WorkingFolderHasFile("OvrinCleanTool.cfg"), 1);

    DeleteFileA((scratch_ / "Folder\\ovrincleantool.CFG").c_str());
    CreateDirectoryA((scratch_ / "Folder\\OvrinCleanTool.cfg").c_str(), nullptr);
    EXPECT_EQ(WorkingFolderHasFile("OvrinCleanTool.cfg"), 0);
}

}  // namespace
}  // namespace ovrin
