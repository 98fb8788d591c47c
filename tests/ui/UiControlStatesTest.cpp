// "Clean" follows the ticks of the product list and "Clean All".
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class UiControlStates : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeFile("inst\\Tavik\\tavik.exe");
        MakeFile("inst\\Sondrel\\sondrel.exe");
        WriteScript(
            "-Base\nX\n"
            "-Tavik\nFILEKILLFOLDER @A\\Tavik\n"
            "-Sondrel\nFILEKILLFOLDER @A\\Sondrel\n");
        SetCandidate(OutputPath, Root() + "\\inst\\Shared");
    }
};

TEST_F(UiControlStates, CleanFollowsTicksAndCleanAll) {
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    ASSERT_EQ(2u, robot::ListItems(dialog.list).size());
    EXPECT_FALSE(robot::IsEnabled(dialog.clean));
    EXPECT_TRUE(robot::IsEnabled(dialog.list));
    EXPECT_EQ(BST_UNCHECKED, robot::ButtonCheck(dialog.cleanAll));

    // A click on the box of an item not yet selected ticks and selects it,
    // so "Clean" follows at once.
    robot::ClickItemCheckBox(dialog.list, 1);
    EXPECT_EQ(1, robot::ItemCheck(dialog.list, 1));
    EXPECT_EQ(0, robot::ItemCheck(dialog.list, 0));
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));

    // "Clean All" takes over: the list is disabled and keeps its tick.
    robot::Click(dialog.cleanAll);
    EXPECT_EQ(BST_CHECKED, robot::ButtonCheck(dialog.cleanAll));
    EXPECT_FALSE(robot::IsEnabled(dialog.list));
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));
    EXPECT_EQ(1, robot::ItemCheck(dialog.list, 1));

    // Unticked again, the kept tick is in force.
    robot::Click(dialog.cleanAll);
    EXPECT_TRUE(robot::IsEnabled(dialog.list));
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));

    // Clicking an item's text selects it without ticking it.
    robot::ClickItemText(dialog.list, 0);
    EXPECT_EQ(0, robot::ItemCheck(dialog.list, 0));
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));

    // Unticking the only ticked item disables "Clean" (item 1 was not
    // selected, so the click selects it). The space bar then ticks the
    // selected item, and the states wait for the list's next event.
    robot::ClickItemCheckBox(dialog.list, 1);
    EXPECT_EQ(0, robot::ItemCheck(dialog.list, 1));
    EXPECT_FALSE(robot::IsEnabled(dialog.clean));
    robot::PressSpace(dialog.list);
    EXPECT_EQ(1, robot::ItemCheck(dialog.list, 1));
    EXPECT_FALSE(robot::IsEnabled(dialog.clean)) << "the space bar sends no notification";
    robot::ClickItemText(dialog.list, 0);  // a selection change
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));

    Exit(tool, dialog);
}

// Without an install folder the list is empty: only "Clean All" enables
// "Clean".
TEST_F(UiControlStates, CleanAllAloneWithoutInstallFolder) {
    WriteScript("-Base\nX\n-Tavik\nFILEKILLFOLDER C:\\NoSuchFolder\n");
    SetCandidate(OutputPath, Root() + "\\elsewhere\\Shared");
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    EXPECT_FALSE(robot::IsEnabled(dialog.clean));
    robot::Click(dialog.cleanAll);
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));
    robot::Click(dialog.cleanAll);
    EXPECT_FALSE(robot::IsEnabled(dialog.clean));
    Exit(tool, dialog);
}

}  // namespace
}  // namespace uitest
