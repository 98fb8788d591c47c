// The cleaning run: confirmation, removal, progress, shared components,
// retry prompts, the install-folder warning and AUTOSTART, driven through
// the tool's windows with the machine compared before and after.
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiDialogRun.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;

class UiCleaning : public UiTest {
protected:
    // The install folder is Root()\inst, found through OutputPath.
    void UseInstallFolder() {
        MakeFile("inst\\Tavik\\keep.txt");
        SetCandidate(OutputPath, Root() + "\\inst\\Shared");
    }

    // A product with a folder below the install folder and a registry key;
    // its section's script text, with lines before and after its own.
    std::string Product(const std::string& name, const std::string& extraLines = "",
                        const std::string& trailingLines = "") {
        MakeFile("inst\\" + name + "\\" + name + ".exe");
        const std::string key = MakeRegistryKey(Unique(name));
        return "-" + name + "\n" + extraLines + "FILEKILLFOLDER \"@A\\" + name +
               "\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n" + trailingLines;
    }

    // A product known by a registry key only (nothing needs an install folder).
    std::string RegistryProduct(const std::string& name) {
        const std::string key = MakeRegistryKey(Unique(name));
        return "-" + name + "\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n";
    }

    std::string Unique(const std::string& name) const {
        return Root().substr(Root().find_last_of('\\') + 1) + "-" + name;
    }

    std::string Inst(const std::string& relative) const { return Root() + "\\inst\\" + relative; }
};

void ExpectYesNoBox(const robot::MessageBoxSeen& box, const std::string& text) {
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(kAppTitle, box.caption);
    EXPECT_EQ(text, box.text);
    EXPECT_EQ((std::vector<int>{IDYES, IDNO}), box.buttons);
    EXPECT_TRUE(box.hasIcon);
}

// After Yes, message 107 ends the run; OK ends the tool, telling that the
// run finished with nothing for the restart to do.
void ExpectDoneAndEnd(robot::ToolProcess& tool, HWND progress) {
    robot::MessageBoxSeen done = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, done.hwnd);
    EXPECT_EQ(kDone, done.text);
    EXPECT_EQ(std::vector<int>{IDOK}, done.buttons);
    EXPECT_TRUE(done.hasIcon);
    EXPECT_TRUE(robot::IsVisible(progress)) << "the progress window closes only after 107";
    robot::Answer(done, IDOK);
    EXPECT_TRUE(robot::WaitUntilGone(progress));
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, tool.WaitForExit());
}

// Sections of every kind: section 0, listed products, an unlisted one,
// shared sections, and names that only look shared.
struct ConfirmationCase {
    const char* name;
    Choice choice;
    const char* names;  // after string 112
};

const ConfirmationCase kConfirmationCases[] = {
    {"TickedItemsInListOrder", TickedItems({3, 0}), "Alpha\nsc_lower\n"},
    {"OneTickedItem", TickedItems({1}), "Gamma\n"},
    {"CleanAllNamesEveryNonSharedSectionFromOne", CleanAllChoice(), "Alpha\nBeta\nGamma\nSC\nsc_lower\n"},
};

class UiCleaningConfirmation : public UiCleaning, public ::testing::WithParamInterface<ConfirmationCase> {};

TEST_P(UiCleaningConfirmation, NamesTheChoiceAndNoChangesNothing) {
    const ConfirmationCase& row = GetParam();
    UseInstallFolder();
    const std::string version = robot::ToolPath().substr(0, robot::ToolPath().rfind('\\')) +
                                "\\ovrin_version_English.dll";
    WriteScript(Product("Base") + Product("Alpha", "GETVERSION \"" + version + "\"\n") +
                Product("SC_Lib") + "-Beta\nFILEKILLFOLDER \"@A\\Beta\"\n" + Product("Gamma") +
                Product("SC") + Product("sc_lower"));
    const Snapshot before = Machine();

    DialogRun run(WorkFolder());
    ASSERT_NE(nullptr, run.dialog.hwnd);
    ASSERT_EQ((std::vector<std::string>{"Alpha    [1.2.3.4 English]", "Gamma    ", "SC    ",
                                        "sc_lower    "}),
              robot::ListItems(run.dialog.list));
    run.Clean(row.choice);
    ASSERT_NE(nullptr, run.progress);
    robot::MessageBoxSeen box = run.NextBox();
    ExpectYesNoBox(box, std::string(kConfirmHead) + row.names);
    EXPECT_FALSE(robot::IsEnabled(run.dialog.hwnd)) << "the main dialog is disabled during a run";
    robot::Answer(box, IDNO);

    EXPECT_TRUE(robot::WaitUntilGone(run.progress));
    EXPECT_TRUE(robot::IsEnabled(run.dialog.hwnd));
    EXPECT_EQ(row.choice.cleanAll ? BST_CHECKED : BST_UNCHECKED, robot::ButtonCheck(run.dialog.cleanAll));
    for (int item : row.choice.items) EXPECT_EQ(1, robot::ItemCheck(run.dialog.list, item));
    const Snapshot after = Machine();
    EXPECT_EQ(before, after) << "gone:\n" << ovrin::test::Difference(before, after);
    Exit(run.tool, run.dialog, ovrin::exitcode::kDeclined);
}

INSTANTIATE_TEST_SUITE_P(Choices, UiCleaningConfirmation, ::testing::ValuesIn(kConfirmationCases), RowName());

TEST_F(UiCleaning, YesRemovesExactlyTheTickedProductsThenEnds) {
    UseInstallFolder();
    WriteScript(Product("Base") + Product("Alpha") + Product("Beta") + Product("Gamma"));
    Snapshot expected;
    for (const std::string& line : Machine()) {
        const bool alpha = line.find("Alpha") != std::string::npos;
        const bool gamma = line.find("Gamma") != std::string::npos;
        if (!alpha && !gamma) expected.insert(line);
    }
    DialogRun run(WorkFolder(), TickedItems({0, 2}));
    ASSERT_NE(nullptr, run.progress);
    robot::MessageBoxSeen box = run.NextBox();
    ExpectYesNoBox(box, std::string(kConfirmHead) + "Alpha\nGamma\n");
    robot::Answer(box, IDYES);
    ExpectDoneAndEnd(run.tool, run.progress);
    const Snapshot after = Machine();
    EXPECT_EQ(expected, after) << "left over:\n" << ovrin::test::Difference(after, expected)
                               << "removed too:\n" << ovrin::test::Difference(expected, after);
}

// Alpha and Gamma share SC_Lib. A held file stops Gamma's section at a
// retry prompt: Alpha is gone by then and SC_Lib must still be there.
TEST_F(UiCleaning, SharedComponentGoesWithItsLastUserAndRetryTriesAgain) {
    UseInstallFolder();
    MakeFile("inst\\Lib\\lib.dll");
    MakeFile("inst\\Held\\gamma.txt");
    WriteScript("-Base\nFILEKILLFOLDER \"@A\\Lib\"\n" + Product("Alpha", "", "SC SC_LIB\n") +
                Product("Gamma", "FILEKILLFILE \"@A\\Held\" gamma.txt\n", "SC SC_Lib\n") +
                "-SC_Lib\nFILEKILLFOLDER \"@A\\Lib\"\n");
    HeldFile held(Inst("Held\\gamma.txt"));
    ASSERT_TRUE(held.Held());

    DialogRun run(WorkFolder());
    ASSERT_NE(nullptr, run.dialog.hwnd);
    ASSERT_EQ(2u, robot::ListItems(run.dialog.list).size());
    run.Clean(TickedItems({0, 1}));
    robot::MessageBoxSeen retry = run.Confirm(false);
    ASSERT_NE(nullptr, retry.hwnd);
    EXPECT_EQ(0u, retry.text.find(kCannotDelete)) << retry.text;
    EXPECT_EQ((std::vector<int>{IDRETRY, IDCANCEL}), retry.buttons);
    EXPECT_FALSE(retry.hasIcon);
    EXPECT_FALSE(FileExists(Inst("Alpha"))) << "Alpha ran first";
    EXPECT_TRUE(FileExists(Inst("Lib\\lib.dll"))) << "Gamma still uses SC_Lib";

    held.Release();
    robot::Answer(retry, IDRETRY);
    ExpectDoneAndEnd(run.tool, run.progress);
    EXPECT_FALSE(FileExists(Inst("Gamma")));
    EXPECT_FALSE(FileExists(Inst("Held\\gamma.txt"))) << "Retry deleted it";
    EXPECT_FALSE(FileExists(Inst("Lib"))) << "its last user is gone";
    EXPECT_TRUE(FileExists(Inst("Tavik\\keep.txt")));
}

// Each blocked section stops the run at a retry prompt, where the bar shows
// the posts made so far. Cancel gives up on the file and goes on.
struct ProgressStop {
    Bar bar;               // what the bar shows at this stop
    const char* heldFile;  // the file whose prompt this is; nullptr: message 107
};

void FollowProgress(DialogRun& run, const std::vector<ProgressStop>& stops, const std::string& root) {
    for (const ProgressStop& stop : stops) {
        SCOPED_TRACE(stop.heldFile != nullptr ? stop.heldFile : "message 107");
        robot::MessageBoxSeen box = run.NextBox();
        ASSERT_NE(nullptr, box.hwnd);
        const Bar bar = WaitForBar(run.progress, stop.bar);
        EXPECT_EQ(stop.bar, bar) << Describe(bar);
        if (stop.heldFile == nullptr) {
            EXPECT_EQ(kDone, box.text);
            robot::Answer(box, IDOK);
            break;
        }
        EXPECT_EQ(0u, box.text.find(kCannotDelete)) << box.text;
        robot::Answer(box, IDCANCEL);
        EXPECT_TRUE(FileExists(root + "\\" + stop.heldFile)) << "Cancel keeps the file";
    }
    EXPECT_TRUE(robot::WaitUntilGone(run.progress));
    EXPECT_EQ(DWORD{ovrin::exitcode::kRestartNeeded}, run.tool.WaitForExit());
}

TEST_F(UiCleaning, CleanAllOfFourSectionsPostsTwoThreeFourOfFour) {
    UseInstallFolder();
    MakeFile("inst\\Held\\B.txt");
    MakeFile("inst\\Held\\C.txt");
    WriteScript(Product("Base") + Product("A") + Product("B", "FILEKILLFILE \"@A\\Held\" B.txt\n") +
                Product("C", "FILEKILLFILE \"@A\\Held\" C.txt\n"));
    HeldFile heldB(Inst("Held\\B.txt"));
    HeldFile heldC(Inst("Held\\C.txt"));

    DialogRun run(WorkFolder(), CleanAllChoice());
    ASSERT_NE(nullptr, run.progress);
    ExpectYesNoBox(run.Answer(IDYES), std::string(kConfirmHead) + "A\nB\nC\n");
    FollowProgress(run,
                   {{{0, 4, 2}, "inst\\Held\\B.txt"}, {{0, 4, 3}, "inst\\Held\\C.txt"}, {{0, 4, 4}, nullptr}},
                   Root());
    EXPECT_FALSE(FileExists(Inst("A")));
}

TEST_F(UiCleaning, TickedItemsThreeAndFiveOfSixPostOneAndTwoOfTwo) {
    UseInstallFolder();
    MakeFile("inst\\Held\\P3.txt");
    MakeFile("inst\\Held\\P5.txt");
    WriteScript(Product("Base") + Product("P1") + Product("P2") +
                Product("P3", "FILEKILLFILE \"@A\\Held\" P3.txt\n") + Product("P4") +
                Product("P5", "FILEKILLFILE \"@A\\Held\" P5.txt\n") + Product("P6"));
    HeldFile held3(Inst("Held\\P3.txt"));
    HeldFile held5(Inst("Held\\P5.txt"));

    DialogRun run(WorkFolder());
    ASSERT_NE(nullptr, run.dialog.hwnd);
    ASSERT_EQ(6u, robot::ListItems(run.dialog.list).size());
    run.Clean(TickedItems({2, 4}));
    run.Answer(IDYES);
    // Before the first post the bar is as the control starts: 0..100 at 0.
    FollowProgress(run,
                   {{{0, 100, 0}, "inst\\Held\\P3.txt"}, {{0, 2, 1}, "inst\\Held\\P5.txt"}, {{0, 2, 2}, nullptr}},
                   Root());
    for (const char* untouched : {"P1", "P2", "P4", "P6"}) EXPECT_TRUE(FileExists(Inst(untouched)));
}

// With no section beyond section 0 "Clean All" names nothing, runs nothing
// and posts nothing before the close message: at message 107 the bar is
// still as the control starts.
struct EmptyScriptCase {
    const char* name;
    const char* script;
};

const EmptyScriptCase kEmptyScripts[] = {
    {"OnlyAComment", "# nothing but a comment\n"},
    {"OnlySectionZero", "-Base\nX\n"},
};

class UiCleaningEmptyScript : public UiCleaning, public ::testing::WithParamInterface<EmptyScriptCase> {};

TEST_P(UiCleaningEmptyScript, CleanAllRunsNothing) {
    WriteScript(GetParam().script);
    DialogRun run(WorkFolder(), CleanAllChoice());
    ASSERT_NE(nullptr, run.progress);
    run.Answer(IDYES);  // message 105
    ExpectYesNoBox(run.Answer(IDYES), kConfirmHead);
    robot::MessageBoxSeen done = run.NextBox();
    EXPECT_EQ(kDone, done.text);
    EXPECT_EQ((Bar{0, 100, 0}), ReadBar(run.progress));
    robot::Answer(done, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, run.tool.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(Scripts, UiCleaningEmptyScript, ::testing::ValuesIn(kEmptyScripts), RowName());

// Escape does not close the progress window while the run waits.
TEST_F(UiCleaning, EscapeLeavesTheProgressWindowOpen) {
    UseInstallFolder();
    WriteScript(Product("Base") + Product("Alpha"));
    DialogRun run(WorkFolder(), TickedItems({0}));
    ASSERT_NE(nullptr, run.progress);
    robot::MessageBoxSeen box = run.NextBox();
    ASSERT_NE(nullptr, box.hwnd);
    PostMessageW(run.progress, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(run.progress, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    robot::Answer(box, IDYES);
    robot::MessageBoxSeen done = run.NextBox();
    EXPECT_EQ(kDone, done.text);
    EXPECT_TRUE(IsWindow(run.progress));
    robot::Answer(done, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, run.tool.WaitForExit());
}

// Message 105 before a run without an install folder: No leaves the tool as
// it was; a second press of "Clean" asks again, and Yes goes on.
TEST_F(UiCleaning, NoInstallFolderWarningAnsweredNoThenYes) {
    const std::string key = MakeRegistryKey(Unique("Alpha"));
    WriteScript(RegistryProduct("Base") + "-Alpha\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");
    const Snapshot before = Machine();

    DialogRun run(WorkFolder());
    ASSERT_NE(nullptr, run.dialog.hwnd);
    ASSERT_EQ("", robot::Text(run.dialog.pathText));
    run.Clean(CleanAllChoice());
    ExpectYesNoBox(run.Answer(IDNO), kNoInstallFolder);
    EXPECT_TRUE(robot::WaitUntilGone(run.progress));
    EXPECT_TRUE(robot::IsEnabled(run.dialog.hwnd));
    EXPECT_EQ(before, Machine());

    run.Clean(Choice{});  // "Clean All" is still ticked
    ASSERT_NE(nullptr, run.progress);
    ExpectYesNoBox(run.Answer(IDYES), kNoInstallFolder);
    ExpectYesNoBox(run.Answer(IDYES), std::string(kConfirmHead) + "Alpha\n");
    ExpectDoneAndEnd(run.tool, run.progress);
    HKEY opened = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened));
    if (opened != nullptr) RegCloseKey(opened);
}

// AUTOSTART: minimised, "Clean All" ticked, no install-folder warning, but
// the confirmation; declining ends the tool without cleaning.
struct AutostartCase {
    const char* name;
    int answer;
};

const AutostartCase kAutostartAnswers[] = {{"Accepted", IDYES}, {"Declined", IDNO}};

class UiCleaningAutostart : public UiCleaning, public ::testing::WithParamInterface<AutostartCase> {};

TEST_P(UiCleaningAutostart, AsksFirstThenRunsOrEnds) {
    const int answer = GetParam().answer;
    const std::string key = MakeRegistryKey(Unique("Alpha"));
    WriteScript("AUTOSTART\n" + RegistryProduct("Base") + "-Alpha\nREGKILLKEY HKEY_LOCAL_MACHINE \"" +
                key + "\"\n-SC_Lib\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");
    const Snapshot before = Machine();

    robot::ToolProcess tool(WorkFolder());
    robot::MessageBoxSeen confirm = robot::WaitForMessageBox(tool.Id());
    ExpectYesNoBox(confirm, std::string(kConfirmHead) + "Alpha\n");
    HWND main = robot::FindWindowOf(tool.Id(), "#32770", kMainTitle);
    ASSERT_NE(nullptr, main);
    EXPECT_TRUE(IsIconic(main));
    EXPECT_EQ(BST_CHECKED, robot::ButtonCheck(robot::Control(main, 1057)));
    HWND progress = robot::FindWindowOf(tool.Id(), "#32770", "Ovrin CleanUp Tool");
    robot::Answer(confirm, answer);
    if (answer == IDYES) {
        ExpectDoneAndEnd(tool, progress);
        EXPECT_EQ(before.size() - 1, Machine().size()) << "the product's key is gone";
    } else {
        EXPECT_EQ(DWORD{ovrin::exitcode::kDeclined}, tool.WaitForExit());
        EXPECT_EQ(before, Machine());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, UiCleaningAutostart, ::testing::ValuesIn(kAutostartAnswers), RowName());

}  // namespace
}  // namespace uitest
