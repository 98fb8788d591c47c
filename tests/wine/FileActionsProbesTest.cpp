// The two file probes on real folders.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "actions/FileActions.h"
#include "actions/ProbePass.h"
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
    // Within a probe pass the answers come from one listing per folder, and
    // must be the same.
    for (const bool inPass : {false, true}) {
        const std::unique_ptr<ProbePass> pass(inPass ? new ProbePass : nullptr);
        for (const auto& row : rows) {
            EXPECT_EQ(FolderHasEntries(row.folder), row.expected) << row.folder << (inPass ? " in a pass" : "");
            EXPECT_EQ(FolderHasEntries(row.folder), row.expected) << row.folder << (inPass ? " again" : "");
        }
    }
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
    for (const bool inPass : {false, true}) {
        const std::unique_ptr<ProbePass> pass(inPass ? new ProbePass : nullptr);
        for (const auto& row : rows) {
            EXPECT_EQ(FolderHasFile(row.folder, row.name), row.expected)
                << row.folder << " " << row.name << (inPass ? " in a pass" : "");
        }
        // A folder first asked whether it lists, then for its files.
        EXPECT_EQ(FolderHasEntries(scratch_ / "Empty"), 1);
        EXPECT_EQ(FolderHasFile(scratch_ / "Empty", "Setup.ini"), 0);
    }
}

struct OtherThreadProbe {
    std::string folder;
    int found = -1;

    static DWORD WINAPI Run(LPVOID parameter) {
        OtherThreadProbe& probe = *static_cast<OtherThreadProbe*>(parameter);
        probe.found = FolderHasFile(probe.folder, "Later.txt");
        return 0;
    }
};

// A pass lists each folder once: what appears later is seen by the next
// pass, or outside one; and only on the pass's own thread.
TEST_F(FileActionsProbes, APassListsEachFolderOnce) {
    const std::string folder = scratch_ / "Folder";
    {
        const ProbePass pass;
        EXPECT_EQ(FolderHasFile(folder, "Later.txt"), 0);
        EXPECT_EQ(FolderHasEntries(scratch_ / "Later"), 0);
        test::WriteBytes(folder + "\\Later.txt", "");
        CreateDirectoryA((scratch_ / "Later").c_str(), nullptr);
        EXPECT_EQ(FolderHasFile(folder, "Later.txt"), 0);
        EXPECT_EQ(FolderHasFile(folder, "Setup.ini"), 1);
        EXPECT_EQ(FolderHasEntries(scratch_ / "Later"), 0);

        OtherThreadProbe other{folder};
        DWORD threadId = 0;
        HANDLE thread = CreateThread(nullptr, 0, &OtherThreadProbe::Run, &other, 0, &threadId);
        ASSERT_NE(thread, nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        EXPECT_EQ(other.found, 1) << "another thread probes the disk";
    }
    EXPECT_EQ(FolderHasFile(folder, "Later.txt"), 1);
    EXPECT_EQ(FolderHasEntries(scratch_ / "Later"), 1);
    const ProbePass next;
    EXPECT_EQ(FolderHasFile(folder, "Later.txt"), 1);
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
