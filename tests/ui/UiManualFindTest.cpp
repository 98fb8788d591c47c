// "Manual find...": the folder browser, an accepted and a rejected folder.
#include "tests/ui/UiFixture.h"
#include "tests/ui/robot/FolderBrowser.h"

namespace uitest {
namespace {

const char kBrowseTitleEnglish[] = "Select the install path:\n(e.g.\"C:\\Programme\\ovrin\")";
const char kInvalidPathEnglish[] = "The selected path is invalid!";

// Works with three folders: "first" holds one product, "second" holds both, and "none" holds only
// a subfolder that is no product's.
class UiManualFind : public UiTest {
protected:
    // The tool starts on folder "first" with one product ticked.
    void SetUp() override {
        UiTest::SetUp();
        MakeFile("first\\Tavik\\tavik.exe");
        MakeFile("second\\Sondrel\\sondrel.exe");
        MakeFile("second\\Tavik\\tavik.exe");
        MakeFile("none\\Other\\other.exe");
        // Sections count from 0 with "-Base", so Tavik is section 1 and Sondrel section 2, the
        // numbers kept as item data.
        WriteScript(
            "-Base\nX\n"
            "-Tavik\nFILEKILLFOLDER @A\\Tavik\n"
            "-Sondrel\nFILEKILLFOLDER @A\\Sondrel\n");
        // The tool drops the last folder of OutputPath, so this gives "first"; "Shared" itself
        // need not exist.
        SetCandidate(OutputPath, Root() + "\\first\\Shared");
    }

    // Presses "Manual find..." and picks `folder` (nullptr: cancels).
    void ChooseInBrowser(const robot::ToolProcess& tool, const MainDialog& dialog,
                         const char* folder) {
        robot::PostClick(dialog.manualFind);
        robot::FolderBrowserSeen browser = robot::WaitForFolderBrowser(tool.Id());
        // The assertions here end only this helper, so the calling test still runs its own checks
        // after a failure.
        ASSERT_NE(nullptr, browser.hwnd);
        EXPECT_EQ(kBrowseTitleEnglish, browser.title);
        if (folder != nullptr) {
            ASSERT_TRUE(robot::SelectFolder(tool.Handle(), browser, Root() + "\\" + folder))
                << robot::DescribeChildren(browser.hwnd);
            robot::PostClick(robot::Control(browser.hwnd, IDOK));
        } else {
            robot::PostClick(robot::Control(browser.hwnd, IDCANCEL));
        }
        EXPECT_TRUE(robot::WaitUntilGone(browser.hwnd));
    }

    // Sets the starting point for the tests of ticks: with "Clean" enabled by a tick beforehand,
    // its later state shows what the browser did.
    void TickFirstItem(const MainDialog& dialog) {
        robot::ClickItemCheckBox(dialog.list, 0);
        ASSERT_EQ(1, robot::ItemCheck(dialog.list, 0));
        ASSERT_TRUE(robot::IsEnabled(dialog.clean));
    }
};

TEST_F(UiManualFind, FolderWithProductRefillsListAndDropsTicks) {
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    // A label is the name and four spaces, after which a version would stand; here there is none.
    ASSERT_EQ(std::vector<std::string>{"Tavik    "}, robot::ListItems(dialog.list));
    TickFirstItem(dialog);

    ChooseInBrowser(tool, dialog, "second");
    EXPECT_EQ(Root() + "\\second", robot::Text(dialog.pathText));
    const std::vector<std::string> expected = {"Tavik    ", "Sondrel    "};
    EXPECT_EQ(expected, robot::ListItems(dialog.list));
    // Tavik is in both folders, yet its tick is gone: the refill builds new items and carries no
    // tick over, which also disables "Clean".
    EXPECT_EQ(0, robot::ItemCheck(dialog.list, 0));
    EXPECT_EQ(0, robot::ItemCheck(dialog.list, 1));
    // Item data is the section number, not the position: Sondrel is item 1 but section 2.
    EXPECT_EQ(2, robot::ItemData(dialog.list, 1));
    EXPECT_FALSE(robot::IsEnabled(dialog.clean));
    Exit(tool, dialog);
}

TEST_F(UiManualFind, FolderWithoutProductShowsMessage109AndChangesNothing) {
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    TickFirstItem(dialog);

    // The steps are taken singly because a message box, which must be answered, follows the
    // browser.
    robot::PostClick(dialog.manualFind);
    robot::FolderBrowserSeen browser = robot::WaitForFolderBrowser(tool.Id());
    ASSERT_NE(nullptr, browser.hwnd);
    ASSERT_TRUE(robot::SelectFolder(tool.Handle(), browser, Root() + "\\none"));
    robot::PostClick(robot::Control(browser.hwnd, IDOK));

    robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(kAppTitle, box.caption);
    EXPECT_EQ(kInvalidPathEnglish, box.text);
    EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
    EXPECT_TRUE(box.hasIcon);
    robot::Answer(box, IDOK);

    // After the refusal the path, the list and even the tick are as before, so "Clean" stays
    // enabled.
    EXPECT_EQ(Root() + "\\first", robot::Text(dialog.pathText));
    EXPECT_EQ(std::vector<std::string>{"Tavik    "}, robot::ListItems(dialog.list));
    EXPECT_EQ(1, robot::ItemCheck(dialog.list, 0));
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));
    Exit(tool, dialog);
}

TEST_F(UiManualFind, CancelledBrowserChangesNothing) {
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    TickFirstItem(dialog);
    // A null folder presses Cancel in the browser.
    ChooseInBrowser(tool, dialog, nullptr);
    EXPECT_EQ(Root() + "\\first", robot::Text(dialog.pathText));
    EXPECT_EQ(1, robot::ItemCheck(dialog.list, 0));
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));
    Exit(tool, dialog);
}

// "Clean All" stays in force across an accepted folder.
TEST_F(UiManualFind, CleanAllKeepsCleanEnabledAfterRefill) {
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    robot::Click(dialog.cleanAll);
    ChooseInBrowser(tool, dialog, "second");
    EXPECT_EQ(2u, robot::ListItems(dialog.list).size());
    // The refilled items carry no ticks, so only "Clean All" can be keeping "Clean" enabled.
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));
    EXPECT_FALSE(robot::IsEnabled(dialog.list));
    Exit(tool, dialog);
}

// The registry counts are those of start-up: a key removed afterwards still
// lists its section when the list is refilled for another folder.
TEST_F(UiManualFind, RegistryCountsStayThoseOfStartUp) {
    const std::string key = MakeRegistryKey("GoneLater");
    // Replaces the script from SetUp, which must happen before the tool starts and reads it.
    // Sondrel is left out, so its folder in "second" adds no item.
    WriteScript(
        "-Base\nX\n"
        "-Tavik\nFILEKILLFOLDER @A\\Tavik\n"
        "-Registry Only\nREGKILLKEY HKEY_LOCAL_MACHINE " + key + "\n");
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    const std::vector<std::string> expected = {"Tavik    ", "Registry Only    "};
    // Shows that the key was found at start-up; without this the later comparison would prove
    // nothing.
    ASSERT_EQ(expected, robot::ListItems(dialog.list));
    // The key goes while the tool is running. It has no subkeys, so RegDeleteKeyA can remove it,
    // and TearDown clears the parent key.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str()));

    ChooseInBrowser(tool, dialog, "second");
    // Tavik is listed for its folder in "second", but "Registry Only" has no trace left on the
    // machine and can come only from the count taken at start-up.
    EXPECT_EQ(expected, robot::ListItems(dialog.list));
    EXPECT_EQ(2, robot::ItemData(dialog.list, 1));
    Exit(tool, dialog);
}

}  // namespace
}  // namespace uitest
