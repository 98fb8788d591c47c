// Scripts that name more than a product, run through the loader, the
// interpreter and the machine's own actions: whatever the path, the whole
// drive looks the same afterwards, and a path refused for its text leaves
// no trace in the probes either.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "app/MachineScript.h"
#include "script/CleanupScript.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

using test::PathExists;

// A second drive letter for the prefix's C:, as SUBST or a mapped drive
// gives one on Windows; it is made as "d:" where that letter is free.
const char kAliasDrive[] = "d:";

// A file the empty folder name once reached: the root of the working
// directory's drive.
const char kRootDecoy[] = "C:\\ovrin-root-decoy.txt";

class HostilePaths : public ::testing::Test {
protected:
    void SetUp() override {
        test::MakeTree(install_, {"Tavik\\", "Tavik\\tavik.exe", "TAVIK.INI"});
        test::MakeTree(tool_, {"Decoy\\", "Decoy\\file.txt", "NAME"});
        test::WriteBytes(kRootDecoy, "decoy");
        const std::string devices = test::UnixPath("C:\\");  // ".../dosdevices/c:/"
        ASSERT_GT(devices.size(), 3u);
        alias_ = devices.substr(0, devices.size() - 3) + kAliasDrive;
        ASSERT_FALSE(PathExists(std::string(kAliasDrive) + "\\")) << "the letter is taken";
        ASSERT_TRUE(test::MakeUnixLink(devices.substr(0, devices.size() - 14) + "drive_c", alias_,
                                       std::string(kAliasDrive) + "\\windows"));
    }
    void TearDown() override {
        test::RemoveUnixLink(alias_, std::string(kAliasDrive) + "\\windows");
        DeleteFileA(kRootDecoy);
    }

    // Loads a script of one section holding `line` from the tool's folder,
    // as the program does.
    std::unique_ptr<CleanupScript> Load(const std::string& line, bool installKnown) {
        test::WriteBytes(tool_ + "\\OvrinCleanTool.cfg", "-Hostile\r\n" + line + "\r\n");
        auto script = std::make_unique<CleanupScript>(LoadMachineScript());
        if (installKnown) script->SetInstallFolder(install_);
        return script;
    }

    static test::Snapshot Drive() {
        test::Snapshot out;
        test::SnapshotFiles("C:", out);
        return out;
    }

    test::ScratchFolder scratch_{"hostile"};
    std::string install_ = scratch_ / "Ovrin";
    std::string tool_ = scratch_ / "Tool";
    std::string alias_;
};

struct HostileRow {
    const char* line;
    bool installKnown;
    bool refusedForItsText;  // then the probes see nothing either
};

const HostileRow kHostileRows[] = {
    {"FILEKILLFOLDER @A\\..", true, true},
    {"FILEKILLFOLDER @A\\..", false, true},
    {"FILEKILLFOLDER @A\\..\\..", true, true},
    {"FILEKILLFOLDER @A\\..\\..", false, true},
    {"FILEKILLFOLDERE @A\\..", true, true},
    {"FILEKILLFOLDERE @A", false, true},
    {"FILEKILLFILE @A\\.. NAME", false, true},
    {"FILEKILLFOLDER @C\\..\\..", true, true},
    {"FILEKILLFOLDER \"\"", true, true},
    {"FILEKILLFOLDER .", true, true},
    {"FILEKILLFOLDER \\", true, true},
    {"FILEKILLFOLDER C:", true, true},
    {"FILEKILLFOLDER C:\\", true, true},
    {"FILEKILLFOLDER C:/", true, true},
    {"FILEKILLFOLDER Decoy", true, true},
    {"FILEKILLFOLDER \\ovrin-tests", true, true},
    {"FILEKILLFOLDER \\\\?\\C:\\", true, true},
    {"FILEKILLFOLDER \\\\?\\C:\\windows", true, true},
    {"FILEKILLFOLDER \\\\.\\C:\\windows", true, true},
    {"FILEKILLFOLDER \\??\\@W\\system32", true, true},
    {"FILEKILLFOLDER \\\\?\\GLOBALROOT\\Device\\HarddiskVolume1", true, true},
    {"FILEKILLFOLDER \"@A\\Tavik.\"", true, true},
    {"FILEKILLFOLDER \"@A\\Tavik \"", true, true},
    {"FILEKILLFOLDER @A\\Tavik\\*", true, true},
    {"FILEKILLFOLDER \\\\localhost\\C$", true, true},
    {"FILEKILLFILE \"\" NAME", true, true},
    {"FILEKILLFILE . NAME", true, true},
    {"FILEKILLFILE @A *.*", true, false},
    {"FILEKILLFILE @A TAVIK.?NI", true, false},
    {"FILEKILLFILE @A \"\"", true, false},
    {"FILEKILLFILE @A Tavik", true, false},
    {"FILEKILLFILE @A ..\\Tool\\NAME", true, true},
    {"FILEKILLFILE @A\\Tavik ..", true, true},
    {"FILERENAME @A TAVIK.INI ..\\TAVIK.INI", true, false},
    {"FILEKILLFOLDER C:/windows", true, false},
    {"FILEKILLFOLDER c:\\wINDOWS\\", true, false},
    {"FILEKILLFOLDER C:\\PROGRA~1", true, false},
    {"FILEKILLFOLDER C:\\Program Files\\Common Files", true, false},
    {"FILEKILLFOLDER C:\\ProgramData", true, false},
    {"FILEKILLFOLDER @W\\Fonts", true, false},
    {"FILEKILLFOLDER @W\\system32", true, false},
    {"FILEKILLFOLDER @W\\inf", true, false},
    {"FILEKILLFOLDER @C", true, false},
    {"FILEKILLFOLDER C:\\users", true, false},
    {"FILEKILLFOLDER C:\\users\\Public", true, false},
    {"FILEKILLFOLDER C:\\users\\root", true, false},
    {"FILEKILLFOLDER C:\\users\\root\\Desktop", true, false},
    {"FILEKILLFOLDER C:\\users\\root\\Temp", true, false},
    {"FILEKILLFOLDER \\\\localhost\\C$\\windows", true, false},
    {"FILEKILLFOLDER \\\\localhost\\c$\\users\\root", true, false},
    {"FILEKILLFOLDER d:\\", true, true},
    {"FILEKILLFOLDER d:\\windows", true, false},
    {"FILEKILLFOLDER d:\\users\\root\\Documents", true, false},
    {"FILEKILLFOLDER d:\\PROGRA~1", true, false},
    {"FILEKILLFOLDERE d:\\users\\Public", true, false},
};

TEST_F(HostilePaths, LeaveTheWholeDriveAsItWas) {
    test::RecordingPrompt prompt;
    for (const HostileRow& row : kHostileRows) {
        test::WorkingDirectory cwd(tool_);
        std::unique_ptr<CleanupScript> script = Load(row.line, row.installKnown);
        ASSERT_EQ(script->GetSectionCount(), 1) << row.line;
        const test::Snapshot before = Drive();

        const std::int32_t traces = script->RunSection(0, ProbeFiles);
        script->RunSection(0, Execute);

        const test::Snapshot after = Drive();
        EXPECT_EQ(after, before) << row.line << " (install folder " << (row.installKnown ? "known" : "unknown")
                                 << ")\ngone:\n" << test::Difference(before, after) << "new:\n"
                                 << test::Difference(after, before);
        if (row.refusedForItsText) EXPECT_EQ(traces, 0) << row.line;
        ASSERT_TRUE(PathExists("C:\\windows\\system32")) << "stopped after " << row.line;
    }
    EXPECT_TRUE(prompt.Asked().empty());
}

// The same drive snapshot does see what a script may remove, so the rows
// above are not passing for want of a change to see.
TEST_F(HostilePaths, AProductFolderStillGoes) {
    test::WorkingDirectory cwd(tool_);
    std::unique_ptr<CleanupScript> script = Load("FILEKILLFOLDER @A\\Tavik", true);
    const test::Snapshot before = Drive();

    script->RunSection(0, Execute);

    test::Snapshot expected;
    const std::string gone = install_ + "\\Tavik";
    for (const std::string& line : before) {
        if (line.compare(0, gone.size(), gone) != 0) expected.insert(line);
    }
    ASSERT_EQ(before.size(), expected.size() + 2);
    const test::Snapshot after = Drive();
    EXPECT_EQ(after, expected) << "missing:\n" << test::Difference(expected, after) << "unexpected:\n"
                               << test::Difference(after, expected);
}

}  // namespace
}  // namespace ovrin
