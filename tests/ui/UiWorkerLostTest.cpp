// A cleaning worker that cannot be started, or that ends without closing
// the progress window, is reported on the user-interface thread. The main
// dialog runs in this process with a stand-in for the start of its worker.
#include "app/CleanToolDlg.h"
#include "app/ExitCodes.h"
#include "app/WorkerStart.h"
#include "tests/ui/MainDialogHere.h"
#include "tests/ui/UiDialogRun.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;
using ovrin::CleanToolDlg;
using ovrin::SetWorkerStarter;
using ovrin::WorkerStarter;

const char kRunNotStarted[] =
    "The CleanUp process could not be started.\nPlease close other programs and try again.";
// What a lost worker had removed is not known: incomplete, nothing named.
const char kRunIncomplete[] =
    "The cleanup is incomplete.\nRun the CleanupTool again with administrator rights, or after "
    "closing all programs that use these files.";
const char kProgressTitle[] = "Ovrin CleanUp Tool";

HANDLE CannotStart(LPTHREAD_START_ROUTINE, LPVOID) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// A worker that ends once the progress window is up, as one that died
// would: without its last message and without closing the window.
DWORD WINAPI DieAtOnce(LPVOID dialog) {
    static_cast<CleanToolDlg*>(dialog)->m_progressDlg.WaitForWindow();
    return 0;
}

HANDLE StartDying(LPTHREAD_START_ROUTINE, LPVOID dialog) {
    DWORD id = 0;
    return CreateThread(nullptr, 0, &DieAtOnce, dialog, 0, &id);
}

struct LostCase {
    const char* name;
    WorkerStarter starter;
    bool autostart;
    bool toolEnds;  // after the message: a cut-short run is not run again
    const char* message;
};

const LostCase kCases[] = {
    {"cannot start", &CannotStart, false, false, kRunNotStarted},
    {"dies", &StartDying, false, true, kRunIncomplete},
    {"cannot start in an AUTOSTART run", &CannotStart, true, true, kRunNotStarted},
    {"dies in an AUTOSTART run", &StartDying, true, true, kRunIncomplete},
};

class UiWorkerLost : public UiTest, public ::testing::WithParamInterface<LostCase> {
protected:
    void TearDown() override {
        SetWorkerStarter(nullptr);
        UiTest::TearDown();
    }
};

// The message of a run that did not happen or was lost, with no progress
// window left.
void ExpectLostRunMessage(const char* text) {
    robot::MessageBoxSeen box = robot::WaitForMessageBox(GetCurrentProcessId());
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(text, box.text);
    EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
    EXPECT_TRUE(box.hasIcon);
    EXPECT_EQ(nullptr, robot::FindWindowOf(GetCurrentProcessId(), "#32770", kProgressTitle));
    robot::Answer(box, IDOK);
}

TEST_P(UiWorkerLost, TheUserIsToldAndNothingIsRemoved) {
    const LostCase& row = GetParam();
    const std::string key = MakeRegistryKey("Lost-Alpha");
    WriteScript(std::string(row.autostart ? "AUTOSTART\n" : "") +
                "-Base\nX\n-Alpha\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");
    const Snapshot before = Machine();
    SetWorkerStarter(row.starter);
    ovrin::exitcode::Set(ovrin::exitcode::kNoRun);

    MainDialogHere tool(WorkFolder());
    MainDialog dialog;
    if (!row.autostart) {
        dialog = FindMainDialog(GetCurrentProcessId());
        ASSERT_NE(nullptr, dialog.hwnd);
        TickAndClean(dialog, CleanAllChoice());
    }
    ExpectLostRunMessage(row.message);
    if (row.toolEnds) {
        EXPECT_TRUE(tool.WaitForEnd());
    } else {
        // The main dialog is usable: "Clean" tries again, "Exit" ends.
        EXPECT_TRUE(robot::IsEnabled(dialog.hwnd));
        robot::PostClick(dialog.clean);
        ExpectLostRunMessage(kRunNotStarted);
        EXPECT_TRUE(robot::IsEnabled(dialog.hwnd));
        robot::PostClick(dialog.exit);
        EXPECT_TRUE(tool.WaitForEnd());
    }
    EXPECT_EQ(before, Machine());
    EXPECT_EQ(ovrin::exitcode::kIncomplete, ovrin::exitcode::Get());
}

INSTANTIATE_TEST_SUITE_P(Workers, UiWorkerLost, ::testing::ValuesIn(kCases), RowName());

}  // namespace
}  // namespace uitest
