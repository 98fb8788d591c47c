// The About box, opened from the system menu.
#include "tests/ui/MainDialogHere.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class UiAbout : public UiTest {};

const char kAboutTitle[] = "Info about OvrinCleanupTool";
const char kVersionLine[] = "Ovrin Cleanup Tool Version 1.1.1.0";

// The low four bits of a system command are the system's: every id from
// 0x0010 to 0x001F opens the box.
TEST_F(UiAbout, SystemCommandsOpenTheBoxWithString108) {
    WriteScript("-Base\nX\n");
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    for (WPARAM command : {0x0010u, 0x0017u, 0x001Fu}) {
        SCOPED_TRACE(command);
        robot::PostSystemCommand(dialog.hwnd, command);
        HWND about = robot::WaitForWindow(tool.Id(), "#32770", kAboutTitle);
        ASSERT_NE(nullptr, about);
        EXPECT_EQ(kVersionLine, robot::Text(robot::Control(about, 1036)));
        EXPECT_FALSE(robot::IsEnabled(dialog.hwnd)) << "the box is modal over the main dialog";
        robot::Click(robot::Control(about, IDOK));
        EXPECT_TRUE(robot::WaitUntilGone(about));
        EXPECT_TRUE(robot::IsEnabled(dialog.hwnd));
    }
    Exit(tool, dialog);
}

// The entry that opens the box, read from the system menu of the main
// dialog (run in this process: a menu's text is its process's own).
TEST_F(UiAbout, SystemMenuEntryIsString101) {
    WriteScript("-Base\nX\n");
    MainDialogHere tool(WorkFolder());
    HWND dialog = robot::WaitForWindow(GetCurrentProcessId(), "#32770", kMainTitle);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Inf&o about Ovrin CleanupTool...", robot::MenuEntryText(dialog, 0x0010));
    PostMessageA(robot::Control(dialog, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(tool.WaitForEnd());
}

// Other system commands keep their meaning: SC_CLOSE ends the tool.
TEST_F(UiAbout, OtherSystemCommandsKeepTheirMeaning) {
    WriteScript("-Base\nX\n");
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    robot::PostSystemCommand(dialog.hwnd, SC_CLOSE);
    EXPECT_EQ(DWORD{ovrin::exitcode::kNoRun}, tool.WaitForExit());
    EXPECT_EQ(nullptr, robot::FindWindowOf(tool.Id(), "#32770", kAboutTitle));
}

}  // namespace
}  // namespace uitest
