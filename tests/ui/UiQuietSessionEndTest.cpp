// A quiet run refuses a log-off as the window runs do: its hidden window
// answers WM_QUERYENDSESSION with FALSE while the run goes on, and an end
// of the session that comes anyway is written to the log. The run is held
// inside a COM server's unregistering (the hanging server fixture), so the
// question reaches it in the middle of its run.
#include <string>

#include "tests/ui/LogText.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"

namespace uitest {
namespace {

const char kWindowClass[] = "OvrinCleanToolQuietRun";

struct FindOf {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindQuietWindow(HWND hwnd, LPARAM parameter) {
    auto& find = *reinterpret_cast<FindOf*>(parameter);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (pid == find.pid && std::string(name) == kWindowClass) {
        find.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND QuietWindowOf(DWORD pid) {
    FindOf find{pid, nullptr};
    EnumWindows(&FindQuietWindow, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

LRESULT QueryEndSession(HWND window) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer)) {
        return -1;
    }
    return static_cast<LRESULT>(answer);
}

class UiQuietSessionEnd : public UiTest {};

// Wine does not end the process after WM_ENDSESSION as Windows does, so
// the run goes on once the server lets go, and its own end follows.
TEST_F(UiQuietSessionEnd, AQuietRunRefusesALogOffAndLogsASessionEnd) {
    const std::string tool = robot::ToolPath();
    const std::string server = tool.substr(0, tool.find_last_of('\\') + 1) + "ovrin_hanging_server.dll";
    MakeFile("inst\\Alpha\\Alpha.exe");
    WriteScript("-Base\nX\n-Alpha\nUNREG \"" + server + "\"\nFILEKILLFOLDER \"@A\\Alpha\"\n-Beta\nFILEKILLFOLDER "
                "\"@A\\Beta\"\n");
    HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, "OvrinHangingServerEntered");
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, "OvrinHangingServerRelease");
    ASSERT_NE(nullptr, entered);
    ASSERT_NE(nullptr, release);
    const std::string log = Root() + "\\run.log";

    robot::ToolProcess run(WorkFolder(), "/quiet /installfolder \"" + Root() + "\\inst\" /log \"" + log + "\"");
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(entered, 60000)) << "the run never reached the server";
    const HWND window = QuietWindowOf(run.Id());
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(0, VisibleWindowsOf(run.Id()));
    EXPECT_EQ(0, QueryEndSession(window)) << "the log-off was not refused";
    SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    const std::string ended = ReadFileText(log);

    SetEvent(release);
    const DWORD code = run.WaitForExit();
    CloseHandle(release);
    CloseHandle(entered);
    EXPECT_TRUE(HasLogLine(ended, "The session ended during the run; not done: [Alpha] [Beta]")) << ended;
    EXPECT_TRUE(HasLogLine(ended, "Exit code: 1603")) << ended;
    const std::vector<std::string> lines = LogLinesOf(ended);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(0u, lines.back().find("Result: exit code 1603, ")) << "the log's last words, if they are its last";
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, code);
    EXPECT_FALSE(FileExists(Root() + "\\inst\\Alpha"));
}

}  // namespace
}  // namespace uitest
