// Start-up without a script: the tool says so and ends unseen.
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class UiStartup : public UiTest {};

const char kScriptMissingEnglish[] =
    "The \"OvrinCleanTool.cfg\" file was not found.\n"
    "Place they reliably that the file in the same folder are as \"OvrinCleanTool.exe\"";

TEST_F(UiStartup, MissingScriptShowsMessage103AndEndsWithoutItsWindow) {
    robot::ToolProcess tool(WorkFolder());
    ASSERT_TRUE(tool.Started());

    robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(kAppTitle, box.caption);
    EXPECT_EQ(kScriptMissingEnglish, box.text);
    EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
    EXPECT_TRUE(box.hasIcon);

    // The dialog window exists while the message shows, but not on screen.
    HWND main = robot::FindWindowOf(tool.Id(), "#32770", kMainTitle);
    ASSERT_NE(nullptr, main);
    EXPECT_FALSE(robot::IsVisible(main));

    robot::Answer(box, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kScriptMissing}, tool.WaitForExit());
    EXPECT_EQ(nullptr, robot::FindWindowOf(tool.Id(), "#32770", kMainTitle));
}

// A folder named like the script does not count as the script.
TEST_F(UiStartup, FolderNamedLikeTheScriptIsNoScript) {
    MakeFolder("work\\OvrinCleanTool.cfg");
    MakeFile("work\\OvrinCleanTool.cfg\\inner", "-A\nX\n");
    robot::ToolProcess tool(WorkFolder());
    robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(kScriptMissingEnglish, box.text);
    robot::Answer(box, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kScriptMissing}, tool.WaitForExit());
}

}  // namespace
}  // namespace uitest
