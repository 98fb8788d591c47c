// The two file probes on real folders.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "actions/FileActions.h"
#include "actions/ProbePass.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

class FileActionsProbes : public ::testing::Test {
protected:
    void SetUp() override {
        test::MakeTree(scratch_.Path(), {"Empty\\", "Folder\\", "Folder\\Setup.ini", "Folder\\Data\\",
                                         "Folder\\\xe4nderung.txt"});
    }
    void TearDown() override {
        for (const std::string& link : links_) test::RemoveUnixLink(test::UnixPath(link), link);
    }

    void FolderLink(const std::string& target, const std::string& link) {
        ASSERT_TRUE(test::MakeUnixLink(test::UnixPath(target), test::UnixPath(link), link)) << link;
        links_.push_back(link);
    }

    test::ScratchFolder scratch_{"file-probes"};
    std::vector<std::string> links_;
};

// Each row asked twice, in a pass and outside one: the second time the
// pass answers from what it kept, and must say what the disk says.
struct ProbeRow {
    std::string folder;
    int hasEntries;
    int hasSetupIni;
};

void ExpectProbes(const std::vector<ProbeRow>& rows) {
    for (const bool inPass : {false, true}) {
        const std::unique_ptr<ProbePass> pass(inPass ? new ProbePass : nullptr);
        for (const char* round : {" asked", " again"}) {
            for (const ProbeRow& row : rows) {
                const std::string where = row.folder + (inPass ? " in a pass" : "") + round;
                EXPECT_EQ(FolderHasEntries(row.folder), row.hasEntries) << where;
                EXPECT_EQ(FolderHasFile(row.folder, "Setup.ini"), row.hasSetupIni) << where;
            }
        }
    }
}

TEST_F(FileActionsProbes, FolderHasEntries) {
    const struct {
        std::string folder;
        int expected;
    } rows[] = {
        {scratch_ / "Empty", 1},
        {scratch_ / "Folder", 1},
        {scratch_ / "Missing", 0},
        {scratch_ / "Folder\\Setup.ini", 0},
        {scratch_ / "Folder\\Setup.ini\\Data", 0},  // a file on the way
        {scratch_ / "Missing\\Data", 0},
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

// A link on the way finds nothing, however the way is spelt and whether or
// not the pass met the folders before it on a plain way first.
TEST_F(FileActionsProbes, ALinkOnTheWayFindsNothing) {
    test::MakeTree(scratch_.Path(), {"Elsewhere\\", "Elsewhere\\Setup.ini", "Elsewhere\\Inside\\",
                                     "Elsewhere\\Inside\\Setup.ini"});
    const std::string link = scratch_ / "Folder\\Linked";
    FolderLink(scratch_ / "Elsewhere", link);
    ExpectProbes({
        {scratch_ / "Elsewhere\\Inside", 1, 1},  // the target is there
        {scratch_ / "Folder", 1, 1},
        {link, 0, 0},
        {link + "\\Inside", 0, 0},
        {scratch_ / "FOLDER\\linked\\INSIDE", 0, 0},
        {link + "\\Missing", 0, 0},
    });
}

// The system's own spellings of a way: any case, and a folder's short
// (8.3) name, in full or for one component.
TEST_F(FileActionsProbes, AWayIsFoundAsTheSystemSpellsIt) {
    test::MakeTree(scratch_.Path(), {"Long Folder Name\\", "Long Folder Name\\Inner Folder\\",
                                     "Long Folder Name\\Inner Folder\\Setup.ini"});
    const std::string outer = scratch_ / "Long Folder Name";
    char shortOuter[MAX_PATH] = {};
    char shortInner[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(outer.c_str(), shortOuter, MAX_PATH), 0u);
    ASSERT_NE(GetShortPathNameA((outer + "\\Inner Folder").c_str(), shortInner, MAX_PATH), 0u);
    ASSERT_EQ(std::string(shortInner).find("Long Folder"), std::string::npos) << shortInner;
    ExpectProbes({
        {outer + "\\Inner Folder", 1, 1},
        {shortInner, 1, 1},
        {std::string(shortOuter) + "\\Inner Folder", 1, 1},
        {std::string(shortOuter) + "\\Missing", 0, 0},
        {scratch_ / "LONG FOLDER NAME\\inner folder", 1, 1},
        {scratch_ / "long folder name", 1, 0},
    });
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
        EXPECT_EQ(FolderHasFile(scratch_ / "Later\\Deeper", "Later.txt"), 0);
        test::WriteBytes(folder + "\\Later.txt", "");
        CreateDirectoryA((scratch_ / "Later").c_str(), nullptr);
        CreateDirectoryA((scratch_ / "Later\\Deeper").c_str(), nullptr);
        test::WriteBytes(scratch_ / "Later\\Deeper\\Later.txt", "");
        EXPECT_EQ(FolderHasFile(folder, "Later.txt"), 0);
        EXPECT_EQ(FolderHasFile(folder, "Setup.ini"), 1);
        EXPECT_EQ(FolderHasEntries(scratch_ / "Later"), 0);
        // A folder the pass saw missing on the way stays missing in it.
        EXPECT_EQ(FolderHasEntries(scratch_ / "Later\\Deeper"), 0);
        EXPECT_EQ(FolderHasFile(scratch_ / "Later\\Deeper", "Later.txt"), 0);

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
    EXPECT_EQ(FolderHasFile(scratch_ / "Later\\Deeper", "Later.txt"), 1);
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
