// Starts that must not report a run they did not make: a script that is
// there but cannot be read (1620), and a mistyped /installfolder while the
// registry names the real folder (3); with windows a box says so. Nothing
// on the machine changes, and the log says why.
#include "actions/ErrorText.h"
#include "tests/ui/LogText.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/wine/MachineSnapshot.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;

// Runs the real tool as a separate process, quiet and with a message box to answer, and judges it
// by its exit code, its log and a snapshot of the machine taken before and after. The fixture lays
// out one product, its registry key, the script that would remove both and a registry candidate
// that leads to the install folder. The loops call TearDown and SetUp themselves, so a pass
// doesn't inherit the files, key or candidate of the one before. The log must be left out of the
// later snapshot, because the tool writes it even when it refuses to run.
const char kScriptUnreadable[] =
    "The \"OvrinCleanTool.cfg\" file cannot be read.\nPlease close the program that holds it open, or make sure "
    "that you may read it, and try again.";

// The script deletes key_ when it runs, so the key shows which end was reached: still there after
// a refusal, gone after a real run.
class UiHonestEnds : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeFile("inst\\Alpha\\Alpha.exe");
        MakeFile("inst\\Shared\\common.dll");  // a product subfolder: the folder is the products'
        key_ = MakeRegistryKey("HonestEnds");
        WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key_ + "\"\n");
        // The candidate names a subfolder, not the install folder itself. The tool has to go one
        // level up: from Root()\inst\Shared it reports Root()\inst, the folder expected in the box
        // and the log below.
        SetCandidate(OutputPath, Root() + "\\inst\\Shared");
    }
    std::string LogPath() const { return Root() + "\\run.log"; }
    // Meant for the snapshot after a run; the one before is taken when no log exists yet. Lines
    // are dropped wherever "run.log" occurs in them, so no other test file may carry that text in
    // its name, or a change to it would go unseen.
    Snapshot MachineWithoutLog() const {
        Snapshot out;
        for (const std::string& line : Machine()) {
            if (line.find("run.log") == std::string::npos) out.insert(line);
        }
        return out;
    }

    // Path below HKEY_LOCAL_MACHINE, without the root's name. SetUp assigns it anew, so read it
    // after SetUp in the same pass.
    std::string key_;
};

bool HasLine(const std::string& text, const std::string& line) { return HasLogLine(text, line); }

// The search goes on one character after the last hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(UiHonestEnds, AScriptHeldOpenByAnotherProgramEndsWith1620) {
    for (const bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "with windows");
        // The framework has already called SetUp once and calls TearDown after the body, so this
        // order keeps the calls paired.
        TearDown();
        SetUp();
        // Taken after SetUp and before the start, so that a difference can come from the tool
        // alone.
        const Snapshot before = Machine();
        // The handle has to stay open until the tool has exited; it is what makes the tool's own
        // open fail with a sharing violation, error 32.
        HeldFile held(WorkFolder() + "\\OvrinCleanTool.cfg");
        ASSERT_TRUE(held.Held());

        robot::ToolProcess tool(WorkFolder(), std::string(quiet ? "/quiet " : "") + "/log \"" + LogPath() + "\"");
        if (quiet) {
            const Watched watched = WatchUntilExit(tool);
            EXPECT_EQ(0, watched.mostWindows);
            EXPECT_EQ(DWORD{ovrin::exitcode::kScriptUnreadable}, watched.exitCode);
        } else {
            const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
            ASSERT_NE(nullptr, box.hwnd);
            EXPECT_EQ(kAppTitle, box.caption);
            EXPECT_EQ(kScriptUnreadable, box.text);
            EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
            // The box keeps the process alive, so it must be answered before waiting for the exit.
            robot::Answer(box, IDOK);
            EXPECT_EQ(DWORD{ovrin::exitcode::kScriptUnreadable}, tool.WaitForExit());
        }
        held.Release();
        EXPECT_EQ(before, MachineWithoutLog());
        const std::string text = ReadFileText(LogPath());
        EXPECT_TRUE(HasLine(text, "Script: OvrinCleanTool.cfg cannot be read")) << text;
        EXPECT_TRUE(HasLine(text, "The script OvrinCleanTool.cfg is there but cannot be read (" +
                                      ovrin::ErrorText(ERROR_SHARING_VIOLATION) + "): nothing was changed."))
            << text;
        // ErrorText already brings the number along, so a caller that added it again would make
        // this 2.
        EXPECT_EQ(1u, Occurrences(text, "error 32")) << "the error once, with its text\n" << text;
        EXPECT_NE(ovrin::ErrorText(ERROR_SHARING_VIOLATION), "error 32") << "the system's words for it";
        EXPECT_TRUE(HasLine(text, "Exit code: 1620")) << text;
        const std::vector<std::string> lines = LogLinesOf(text);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ("Result: exit code 1620, removed 0, left 0, scheduled 0, nothing changed (the script cannot be read)",
                  lines.back());
    }
}

// The real folder holds the products; the given one is a typing error.
// A given folder that does not exist with no such candidate is still
// taken (the products' files may be gone already).
struct GivenFolderCase {
    const char* name;
    const char* given;  // below Root()
    // Chooses both the candidate that is set up and the set of checks made after the run.
    bool candidateHoldsProducts;
    DWORD exitCode;
};

// Both rows give the same missing folder, so the candidate alone decides between a refusal and a
// finished run.
const GivenFolderCase kGivenFolderCases[] = {
    {"MistypedWhileTheRegistryNamesTheFolder", "Inzt", true, ovrin::exitcode::kNoInstallFolder},
    {"MissingWithNoSuchCandidate", "Inzt", false, ovrin::exitcode::kFinished},
};

TEST_F(UiHonestEnds, AMistypedInstallFolderChangesNothingAndEndsWith3) {
    for (const GivenFolderCase& row : kGivenFolderCases) {
        for (const bool quiet : {true, false}) {
            // Without a candidate the window run just lists what it finds.
            if (!quiet && !row.candidateHoldsProducts) continue;
            SCOPED_TRACE(std::string(row.name) + (quiet ? " quiet" : " with windows"));
            TearDown();
            SetUp();
            // Replaces the candidate from SetUp with a path where the fixture makes no folder. It
            // must come before the snapshot, or the changed value would count as a change.
            if (!row.candidateHoldsProducts) SetCandidate(OutputPath, Root() + "\\elsewhere\\Shared");
            const std::string given = Root() + "\\" + row.given;
            const Snapshot before = Machine();

            robot::ToolProcess tool(WorkFolder(), std::string(quiet ? "/quiet " : "") + "/installfolder \"" + given +
                                                      "\" /log \"" + LogPath() + "\"");
            if (quiet) {
                const Watched watched = WatchUntilExit(tool);
                EXPECT_EQ(0, watched.mostWindows);
                EXPECT_EQ(row.exitCode, watched.exitCode);
            } else {
                const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
                ASSERT_NE(nullptr, box.hwnd);
                EXPECT_EQ(kAppTitle, box.caption);
                EXPECT_EQ("The installation folder given on the command line does not exist:\n" + given +
                              "\nThe registry names this installation folder:\n" + Root() +
                              "\\inst\nNothing was changed. Start the CleanupTool again with that folder, or without "
                              "/installfolder.",
                          box.text);
                robot::Answer(box, IDOK);
                EXPECT_EQ(row.exitCode, tool.WaitForExit());
            }
            const std::string text = ReadFileText(LogPath());
            if (row.candidateHoldsProducts) {
                EXPECT_EQ(before, MachineWithoutLog()) << ovrin::test::Difference(before, MachineWithoutLog());
                EXPECT_TRUE(HasLine(text, "The install folder given, " + given +
                                              ", does not exist, but candidate 0, HKEY_LOCAL_MACHINE\\SOFTWARE\\"
                                              "Ovrin\\Shared OutputPath names " + Root() + "\\inst, which holds the "
                                              "products' folders: nothing was changed. Give that folder with "
                                              "/installfolder, or leave the switch out."))
                    << text;
                EXPECT_TRUE(HasLine(text, "Exit code: 3")) << text;
                EXPECT_TRUE(HasLine(text, "Install folders tried:")) << text;
                // The text stops after "holds " because what follows it in the log is not checked
                // here.
                EXPECT_NE(std::string::npos, text.find(" candidate 0, HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Shared "
                                                       "OutputPath: " + Root() + "\\inst, holds "))
                    << text;
                const std::vector<std::string> lines = LogLinesOf(text);
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ("Result: exit code 3, removed 0, left 0, scheduled 0, nothing changed (no install folder)",
                          lines.back());
            } else {
                // This run is expected to carry out the script, so the machine isn't compared; the
                // missing key proves that the commands ran. The handle stays null when the open
                // fails, and is closed if the key is unexpectedly still there.
                HKEY handle = nullptr;
                EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, key_.c_str(), 0, KEY_READ, &handle));
                if (handle != nullptr) RegCloseKey(handle);
                EXPECT_TRUE(HasLine(text, "Install folder: " + given + " (given on the command line)")) << text;
            }
        }
    }
}

}  // namespace
}  // namespace uitest
