// A log-off or shutdown during a cleaning run. While the run goes on the
// tool's windows refuse the end of the session, so Wine's own end of the
// session (wineboot --end-session) is turned down and the run goes on to its
// end; before and after a run they let it end. If the session ends anyway,
// the end-session path is told what the run had not done.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExitCodes.h"
#include "app/RunLog.h"
#include "app/RunResult.h"
#include "app/SessionEnd.h"
#include "tests/ui/LogText.h"
#include "tests/ui/MainDialogHere.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/wine/MachineSnapshot.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;
using ovrin::LogSessionEnd;
using ovrin::ReportSessionEndDuringRun;
using ovrin::SetSessionEndReceiver;
using ovrin::UnfinishedRun;

// What a window answers to WM_QUERYENDSESSION for a log-off: 1 lets the
// session end, 0 refuses; -1 when it gave no answer.
LRESULT QueryEndSession(HWND window) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000,
                             &answer)) {
        return -1;
    }
    return static_cast<LRESULT>(answer);
}

// Wine's end of the session, as a log-off does it: every top-level window
// is asked; the exit code is not 0 when one refused.
DWORD EndTheSessionAsWineDoes() {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    std::string commandLine = std::string("\"") + system + "\\wineboot.exe\" --end-session";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        return STILL_ACTIVE;
    }
    WaitForSingleObject(info.hProcess, 60000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return code;
}

class UiSessionEnd : public UiTest {
protected:
    // Alpha stops at its retry prompt while its gate file is held; Beta
    // follows it.
    void WriteRunScript() {
        MakeFile("inst\\Tavik\\keep.txt");
        SetCandidate(OutputPath, Root() + "\\inst\\Shared");
        MakeFile("inst\\Alpha\\Alpha.exe");
        MakeFile("inst\\Gate\\Alpha-gate.txt");
        MakeFile("inst\\Beta\\Beta.exe");
        WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n"
                    "FILEKILLFILE \"@A\\Gate\" Alpha-gate.txt\n"
                    "-Beta\nFILEKILLFOLDER \"@A\\Beta\"\n");
    }

    std::string Gate() const { return Root() + "\\inst\\Gate\\Alpha-gate.txt"; }
};

bool NamesAProduct(const std::string& line) {
    return line.find("Alpha") != std::string::npos || line.find("Beta") != std::string::npos;
}

TEST_F(UiSessionEnd, TheToolRefusesALogOffOnlyWhileARunGoesOn) {
    WriteRunScript();
    HeldFile held(Gate());
    ASSERT_TRUE(held.Held());
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    EXPECT_EQ(1, QueryEndSession(dialog.hwnd)) << "no run: the session may end";

    robot::Click(dialog.cleanAll);
    robot::PostClick(dialog.clean);
    HWND progress = WaitForProgressWindow(tool.Id());
    ASSERT_NE(nullptr, progress);
    robot::MessageBoxSeen confirm = robot::WaitForMessageBox(tool.Id());
    EXPECT_EQ(0, QueryEndSession(dialog.hwnd)) << "at the confirmation";
    EXPECT_EQ(0, QueryEndSession(progress)) << "at the confirmation";
    EXPECT_EQ(0, QueryEndSession(confirm.hwnd)) << "the confirmation itself";
    robot::Answer(confirm, IDYES);
    robot::MessageBoxSeen retry = robot::WaitForMessageBox(tool.Id());
    ASSERT_EQ(0u, retry.text.find(kCannotDelete)) << retry.text;
    EXPECT_EQ(0, QueryEndSession(dialog.hwnd)) << "at the retry prompt";
    EXPECT_EQ(0, QueryEndSession(progress)) << "at the retry prompt";
    EXPECT_EQ(0, QueryEndSession(retry.hwnd)) << "the retry prompt itself";

    EXPECT_NE(DWORD{0}, EndTheSessionAsWineDoes()) << "the log-off is refused";
    EXPECT_TRUE(robot::IsVisible(progress));
    EXPECT_TRUE(robot::IsVisible(retry.hwnd));

    held.Release();
    robot::Answer(retry, IDRETRY);
    robot::MessageBoxSeen done = robot::WaitForMessageBox(tool.Id());
    EXPECT_EQ(kDone, done.text);
    EXPECT_EQ(0, QueryEndSession(done.hwnd)) << "the last message, while the run ends";
    robot::Answer(done, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, tool.WaitForExit()) << "nothing was left for the restart";
    Snapshot after;
    ovrin::test::SnapshotFiles(Root() + "\\inst", after);
    EXPECT_EQ(0, std::count_if(after.begin(), after.end(), NamesAProduct)) << "the run went on to its end";
    EXPECT_EQ(1, std::count_if(after.begin(), after.end(), [](const std::string& line) {
                  return line.find("\\Tavik\\keep.txt|") != std::string::npos;
              })) << "and nothing else went";
}

// What the end-session path was told, for the in-process tests.
std::vector<UnfinishedRun> g_heard;
void Hear(const UnfinishedRun& run) { g_heard.push_back(run); }

struct EndCase {
    const char* name;
    bool atRetryPrompt;  // else at the confirmation
    bool started;
    std::vector<std::string> notDone;
    int exitCode;  // once the run has gone on to its end
};

const EndCase kEndCases[] = {
    {"AtTheConfirmation", false, false, {}, ovrin::exitcode::kFinished},
    {"InTheFirstSection", true, true, {"Alpha", "Beta"}, ovrin::exitcode::kFinished},
};

class UiSessionEndAt : public UiSessionEnd, public ::testing::WithParamInterface<EndCase> {};

// Wine does not end the process after WM_ENDSESSION as Windows does, so the
// run goes on to its end afterwards and its own last word stands.
TEST_P(UiSessionEndAt, AnEndedSessionIsToldWhatTheRunHadNotDone) {
    const EndCase& row = GetParam();
    {
        WriteRunScript();
        HeldFile held(Gate());
        ASSERT_TRUE(held.Held());
        g_heard.clear();
        SetSessionEndReceiver(&Hear);
        ovrin::exitcode::Set(ovrin::exitcode::kNoRun);

        MainDialogHere tool(WorkFolder());
        HWND main = robot::WaitForWindow(GetCurrentProcessId(), "#32770", kMainTitle);
        ASSERT_NE(nullptr, main);
        SendMessageW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        EXPECT_TRUE(g_heard.empty()) << "no run, nothing to tell";
        robot::Click(robot::Control(main, 1057));  // "Clean All"
        robot::PostClick(robot::Control(main, 1022));
        robot::MessageBoxSeen box = robot::WaitForMessageBox(GetCurrentProcessId());
        ASSERT_NE(nullptr, box.hwnd);
        if (row.atRetryPrompt) {
            robot::Answer(box, IDYES);
            box = robot::WaitForMessageBox(GetCurrentProcessId());
            ASSERT_EQ(0u, box.text.find(kCannotDelete)) << box.text;
        }
        SendMessageW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        ASSERT_EQ(1u, g_heard.size());
        EXPECT_EQ(row.started, g_heard[0].started);
        EXPECT_EQ(row.notDone, g_heard[0].notDone);
        if (row.started) EXPECT_EQ(ovrin::exitcode::kIncomplete, ovrin::exitcode::Get());
        SendMessageW(main, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
        EXPECT_EQ(1u, g_heard.size()) << "a session that goes on is no end";

        held.Release();
        if (!row.atRetryPrompt) {
            robot::Answer(box, IDYES);
        } else {
            robot::Answer(box, IDRETRY);
        }
        robot::MessageBoxSeen done = robot::WaitForMessageBox(GetCurrentProcessId());
        EXPECT_EQ(kDone, done.text);
        robot::Answer(done, IDOK);
        EXPECT_TRUE(tool.WaitForEnd());
        EXPECT_EQ(row.exitCode, ovrin::exitcode::Get());
        SetSessionEndReceiver(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, UiSessionEndAt, ::testing::ValuesIn(kEndCases), RowName());

// What the run's log says when the session ends anyway, at each moment.
struct LoggedEnd {
    const char* name;
    UnfinishedRun run;
    std::vector<std::string> lines;  // without their times; "Ended: " stands for the end time's line
};

const char kEndedLine[] = "Ended: ";
const char kIncompleteResult[] = "Result: exit code 1603, removed 0, left 0, scheduled 0, incomplete";

const LoggedEnd kLoggedEnds[] = {
    {"BeforeTheYes", {false, {}}, {"The session ended before the run was agreed to: nothing was changed."}},
    {"InTheFirstSection", {true, {"Alpha", "Beta"}},
     {"The session ended during the run; not done: [Alpha] [Beta]", kEndedLine, "Exit code: 1603", kIncompleteResult}},
    {"AtTheLastMessage", {true, {}},
     {"The session ended after every section of the run had run.", kEndedLine, "Exit code: 1603", kIncompleteResult}},
};

class SessionEndLog : public ::testing::TestWithParam<LoggedEnd> {};

TEST_P(SessionEndLog, TheLogSaysWhatTheRunHadNotDone) {
    char folder[MAX_PATH] = {};
    ASSERT_NE(0u, GetTempPathA(MAX_PATH, folder));
    const std::string path = std::string(folder) + "ovrin-session-end.log";
    ovrin::exitcode::Set(ovrin::exitcode::kNoRun);
    ovrin::SetRunTally(ovrin::RunTally{});  // another test's run in this process may have set one
    {
        ovrin::RunLog log;
        ASSERT_TRUE(log.Open(path));
        ovrin::SetActiveLog(&log);
        SetSessionEndReceiver(&LogSessionEnd);
        ReportSessionEndDuringRun(GetParam().run);
        SetSessionEndReceiver(nullptr);
        ovrin::SetActiveLog(nullptr);
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    file.close();
    DeleteFileA(path.c_str());
    const LogRead read = ReadLog(text.str());
    EXPECT_TRUE(read.head.empty()) << "no head was written, every line has its time";
    ASSERT_EQ(GetParam().lines.size(), read.lines.size()) << text.str();
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        if (GetParam().lines[i] == kEndedLine) EXPECT_EQ(0u, read.lines[i].find(kEndedLine)) << read.lines[i];
        else EXPECT_EQ(GetParam().lines[i], read.lines[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, SessionEndLog, ::testing::ValuesIn(kLoggedEnds), RowName());

}  // namespace
}  // namespace uitest
