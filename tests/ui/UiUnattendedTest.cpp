// Unattended runs of the real program: the command line, the quiet run,
// its log and exit codes, and one run at a time. A quiet run is watched
// for windows of its process from start to end.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "actions/ErrorText.h"
#include "app/CommandLine.h"
#include "app/QuietRun.h"
#include "app/RunLog.h"
#include "app/WorkerStart.h"
#include "framework/MessageBox.h"
#include "tests/ui/LogText.h"
#include "tests/ui/ToolVersion.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/TestText.h"
#include "tests/wine/WineTestSupport.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;
using ovrin::SetWorkerStarter;
using ovrin::WorkerStarter;

const char kUsageHead[] = "OvrinCleanTool.exe [/quiet] [/log FILE] [/installfolder DIR] [/allusers] [/undo FILE] [/product NAME ...] [/detect]\n";
const char kAlreadyRunning[] =
    "Another CleanUp process is running on this computer.\nPlease wait until it has ended and try again.";
const char kLogNotOpened[] = "The log file cannot be written:\n";

using ovrin::test::Upper;

// Both families, as Wine plays them: the prefix's own version, Windows 98
// and NT 4.0, with the start of the log's Windows line.
struct Family {
    const char* version;
    const char* windowsLine;
};

const Family kFamilies[] = {
    {"", "Windows: NT family "},
    {"win98", "Windows: 95 family 4.10"},
    {"nt40", "Windows: NT family 4.0"},
};

class UiUnattended : public UiTest {
protected:
    std::string Inst(const std::string& relative) const { return Root() + "\\inst\\" + relative; }
    std::string LogPath() const { return Root() + "\\run.log"; }

    // A product with a file in its folder below the install folder and a
    // registry key, sharing a component with the others.
    std::string Product(const std::string& name) {
        MakeFile("inst\\" + name + "\\" + name + ".exe");
        const std::string key = MakeRegistryKey(Root().substr(Root().find_last_of('\\') + 1) + "-" + name);
        return "-" + name + "\nFILEKILLFOLDER \"@A\\" + name + "\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key +
               "\"\nSC SC_Common\n";
    }
    std::string Common() {
        MakeFile("inst\\Shared\\common.dll");
        return "-SC_Common\nFILEKILLFOLDER \"@A\\Shared\"\n";
    }
    std::string ProductScript() { return "-Base\nX\n" + Product("Alpha") + Product("Beta") + Common(); }

    // A fresh machine that `family` plays, with the products' script and
    // the install folder found through OutputPath.
    void FreshProducts(const Family& family) {
        version_.reset();
        TearDown();
        SetUp();
        version_ = std::make_unique<ToolVersion>(family.version);
        SetCandidate(OutputPath, Inst("Shared"));
        WriteScript(ProductScript());
    }

    Snapshot Machine() const {
        Snapshot out;
        ovrin::test::SnapshotFiles(Root(), out);
        ovrin::test::SnapshotRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\OvrinUiTest", "HKLM", out);
        return out;
    }
    // The machine without the run's log and without what holds `removed`.
    static Snapshot Without(const Snapshot& before, const std::vector<std::string>& removed) {
        Snapshot expected;
        for (const std::string& line : before) {
            bool goes = false;
            for (const std::string& part : removed) goes = goes || line.find(part) != std::string::npos;
            if (!goes) expected.insert(line);
        }
        return expected;
    }
    Snapshot MachineWithoutLog() const { return Without(Machine(), {"run.log"}); }

    // The log's lines without their times; every line must end in CRLF and
    // every line after the head must start with its time.
    std::vector<std::string> LogLines() const { return LogLinesOf(ovrin::test::ReadBytes(LogPath())); }
    static bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

private:
    std::unique_ptr<ToolVersion> version_;
};

// Every command of the run named with its outcome; the shared section
// goes with the last product; nothing for the restart: 0.
TEST_F(UiUnattended, QuietRunShowsNoWindowLogsEveryCommandAndEndsWithZero) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.version);
        FreshProducts(family);
        const Snapshot before = Machine();

        robot::ToolProcess tool(WorkFolder(), "/quiet /log \"" + LogPath() + "\"");
        const Watched watched = WatchUntilExit(tool);
        EXPECT_EQ(0, watched.mostWindows);
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, watched.exitCode);

        const Snapshot after = MachineWithoutLog();
        const Snapshot expected = Without(before, {"inst\\Alpha", "inst\\Beta", "inst\\Shared", "-Alpha", "-Beta"});
        EXPECT_EQ(expected, after) << "left over:\n" << ovrin::test::Difference(after, expected)
                                   << "removed too:\n" << ovrin::test::Difference(expected, after);

        const std::vector<std::string> lines = LogLines();
        // Commands as the script writes them, with @A replaced; what their
        // actions did, as the actions' paths name it.
        const std::string written = "SOFTWARE\\OvrinUiTest\\" + Root().substr(Root().find_last_of('\\') + 1);
        const std::string key = Upper(written);
        for (const std::string& line : {
                 "Install folder: " + Root() + "\\inst (candidate 0, HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Shared OutputPath)",
                 std::string("Products offered: [Alpha], [Beta]"),
                 "[Alpha] FILEKILLFOLDER " + Inst("Alpha"),
                 "    removed: " + Inst("ALPHA\\Alpha.exe"),
                 "[Alpha] REGKILLKEY HKEY_LOCAL_MACHINE " + written + "-Alpha",
                 "    removed: HKEY_LOCAL_MACHINE\\" + key + "-ALPHA",
                 std::string("[Alpha] SC SC_Common"),
                 std::string("    shared section [SC_Common]: reference count 1: stays for the products that use it"),
                 "[Beta] FILEKILLFOLDER " + Inst("Beta"),
                 std::string("    shared section [SC_Common]: reference count 0: goes now"),
                 "[SC_Common] FILEKILLFOLDER " + Inst("Shared"),
                 "    removed: " + Inst("SHARED\\common.dll"),
                 std::string("Remains: nothing"),
                 std::string("Scheduled for the restart: nothing"),
                 std::string("Product: Alpha: removed"),
                 std::string("Product: Beta: removed"),
                 std::string("Exit code: 0"),
             }) {
            EXPECT_TRUE(HasLine(lines, line)) << "no line \"" << line << "\" in\n" << Joined(lines);
        }
        ASSERT_LE(3u, lines.size());
        EXPECT_EQ("Ovrin Cleanup Tool Version 1.1.1.0", lines.front());
        EXPECT_EQ(0u, lines[2].find(family.windowsLine)) << lines[2];
        // Two files, two folders and two keys of the products, the shared
        // file and its folder.
        EXPECT_EQ("Result: exit code 0, removed 8, left 0, scheduled 0, finished", lines.back());
    }
}

// A file another program holds: no prompt, no box; it is scheduled for the
// restart, the log names it, and the code asks for the restart.
TEST_F(UiUnattended, QuietRunWithAHeldFileSchedulesItAndEndsWith3010) {
    SetCandidate(OutputPath, Inst("Shared"));
    WriteScript(ProductScript());
    HeldFile held(Inst("Alpha\\Alpha.exe"));
    ASSERT_TRUE(held.Held());

    robot::ToolProcess tool(WorkFolder(), "/S /log \"" + LogPath() + "\"");
    const Watched watched = WatchUntilExit(tool);
    EXPECT_EQ(0, watched.mostWindows);
    EXPECT_EQ(DWORD{ovrin::exitcode::kRestartNeeded}, watched.exitCode);
    EXPECT_TRUE(FileExists(Inst("Alpha\\Alpha.exe"))) << "the file stays until the restart";
    EXPECT_FALSE(FileExists(Inst("Beta")));

    const std::vector<std::string> lines = LogLines();
    const std::string file = Inst("ALPHA\\Alpha.exe");
    for (const std::string& line : {"    left: " + file + " (it could not be deleted)",
                                    "    scheduled for the restart: " + file, std::string("Scheduled for the restart:"),
                                    "    " + file, std::string("Remains: nothing"), std::string("Exit code: 3010"),
                                    std::string("Product: Alpha: removed"), std::string("Product: Beta: removed")}) {
        EXPECT_TRUE(HasLine(lines, line)) << "no line \"" << line << "\" in\n" << Joined(lines);
    }
    ASSERT_FALSE(lines.empty());
    const ResultRead result = ReadResultLine(lines.back());
    ASSERT_TRUE(result.parsed) << lines.back();
    EXPECT_EQ(3010, result.code);
    EXPECT_EQ(0, result.left);
    EXPECT_LE(1, result.scheduled) << "the held file, and its folder where the restart removes folders";
    EXPECT_EQ("restart needed (files are deleted at the restart)", result.words);
    held.Release();
}

// A driver's device removal asks for the restart as a scheduled file
// does; a library without the entry removes nothing and asks for none.
struct DriverCase {
    const char* library;
    DWORD exitCode;
    const char* outcome;  // the log's line for the command, before the path
    const char* detail;
    const char* scheduledLine;  // nothing is scheduled: why a restart is needed or not
    const char* result;         // the result line's words
};

const DriverCase kDriverCases[] = {
    {"ovrin_driver.dll", ovrin::exitcode::kRestartNeeded, "    device removal called: ", "",
     "Scheduled for the restart: nothing (the restart is needed all the same: a device was removed)",
     "Result: exit code 3010, removed 0, left 0, scheduled 0, restart needed (a device was removed)"},
    {"ovrin_driver_no_entry.dll", ovrin::exitcode::kFinished, "    left: ", " (no RemoveDevice entry)",
     "Scheduled for the restart: nothing", "Result: exit code 0, removed 0, left 0, scheduled 0, finished"},
};

TEST_F(UiUnattended, QuietRunThatRemovedADriverEndsWith3010) {
    for (const DriverCase& row : kDriverCases) {
        SCOPED_TRACE(row.library);
        TearDown();
        SetUp();
        const std::string tool = robot::ToolPath();
        const std::string library = tool.substr(0, tool.find_last_of('\\') + 1) + row.library;
        WriteScript("-Base\nX\n-Alpha\nUNINSTALL \"" + library + "\"\n");

        robot::ToolProcess run(WorkFolder(), "/quiet /installfolder \"" + Root() + "\" /log \"" + LogPath() + "\"");
        const Watched watched = WatchUntilExit(run);
        EXPECT_EQ(0, watched.mostWindows);
        EXPECT_EQ(row.exitCode, watched.exitCode);
        const std::vector<std::string> lines = LogLines();
        EXPECT_TRUE(HasLine(lines, row.outcome + Upper(library) + row.detail)) << Joined(lines);
        EXPECT_TRUE(HasLine(lines, row.scheduledLine)) << Joined(lines);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(row.result, lines.back());
    }
}

// Registry traces of a product but no install folder: nothing changes and
// the code says why; a machine with no trace at all is simply clean.
struct NoFolderCase {
    const char* name;
    bool registryTrace;
    DWORD exitCode;
    const char* logLine;
};

const NoFolderCase kNoFolderCases[] = {
    {"RegistryTraces", true, ovrin::exitcode::kNoInstallFolder,
     "A product left registry traces, but its install folder is not known: nothing was changed. Give it with "
     "/installfolder."},
    {"CleanMachine", false, ovrin::exitcode::kFinished, "No trace of any product: nothing to remove."},
};

TEST_F(UiUnattended, QuietRunWithoutAnInstallFolderChangesNothing) {
    for (const NoFolderCase& row : kNoFolderCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        // The products' folders lie where no candidate points.
        MakeFile("inst\\Alpha\\Alpha.exe");
        const std::string key = MakeRegistryKey(std::string("NoFolder-") + row.name);
        if (!row.registryTrace) RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
        WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");
        const Snapshot before = Machine();

        robot::ToolProcess tool(WorkFolder(), "/quiet /log \"" + LogPath() + "\"");
        const Watched watched = WatchUntilExit(tool);
        EXPECT_EQ(0, watched.mostWindows);
        EXPECT_EQ(row.exitCode, watched.exitCode);
        EXPECT_EQ(before, MachineWithoutLog());
        const std::vector<std::string> lines = LogLines();
        EXPECT_TRUE(HasLine(lines, "Install folder: none (not found)")) << Joined(lines);
        EXPECT_TRUE(HasLine(lines, row.logLine)) << Joined(lines);
        // 3 names what was found and every folder tried, for /installfolder.
        EXPECT_EQ(row.registryTrace, HasLine(lines, "Registry traces: [Alpha] (1)")) << Joined(lines);
        EXPECT_EQ(row.registryTrace, HasLine(lines, "Install folders tried:")) << Joined(lines);
        const std::size_t tried = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("    candidate ") == 0 && line.find(", HKEY_LOCAL_MACHINE\\") != std::string::npos;
        }));
        EXPECT_EQ(row.registryTrace ? 8u : 0u, tried) << Joined(lines);
    }
}

// /installfolder takes the folder as it is: one that holds the products
// loses them; one that is gone already leaves the other traces to remove.
struct GivenFolderCase {
    const char* name;
    bool folderExists;
};

const GivenFolderCase kGivenFolderCases[] = {{"Existing", true}, {"Missing", false}};

TEST_F(UiUnattended, InstallFolderGivenOnTheCommandLineIsUsed) {
    for (const GivenFolderCase& row : kGivenFolderCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        const std::string given = Root() + "\\given";
        if (row.folderExists) MakeFile("given\\Alpha\\Alpha.exe");
        const std::string key = MakeRegistryKey(std::string("Given-") + row.name);
        WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");

        robot::ToolProcess tool(WorkFolder(), "/quiet /installfolder \"" + given + "\" /log \"" + LogPath() + "\"");
        const Watched watched = WatchUntilExit(tool);
        EXPECT_EQ(0, watched.mostWindows);
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, watched.exitCode);
        EXPECT_FALSE(FileExists(given + "\\Alpha"));
        HKEY handle = nullptr;
        EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle));
        if (handle != nullptr) RegCloseKey(handle);
        const std::vector<std::string> lines = LogLines();
        EXPECT_TRUE(HasLine(lines, "Install folder: " + given + " (given on the command line)")) << Joined(lines);
        // A folder that is not there is told so, as a key that is not there.
        EXPECT_TRUE(HasLine(lines, (row.folderExists ? "    removed: " : "    not there: ") + given + "\\ALPHA"))
            << Joined(lines);
        EXPECT_FALSE(HasLine(lines, "    done")) << Joined(lines);
    }
}

// Starts that end before any run, with or without /quiet: with it no
// window ever shows; without it the one box that says why. Nothing on the
// machine changes.
struct RefusedStartCase {
    const char* name;
    const char* arguments;  // %LOG% stands for the test's log path
    bool writeScript;
    DWORD exitCode;
    const char* boxHead;    // the box without /quiet; nullptr: none
};

const RefusedStartCase kRefusedStartCases[] = {
    {"UnknownSwitch", "/qn", true, ovrin::exitcode::kInvalidCommandLine, kUsageHead},
    {"PlainWord", "quiet", true, ovrin::exitcode::kInvalidCommandLine, kUsageHead},
    {"LogWithoutFile", "/log", true, ovrin::exitcode::kInvalidCommandLine, kUsageHead},
    {"RelativeInstallFolder", "/installfolder Ovrin", true, ovrin::exitcode::kInvalidCommandLine, kUsageHead},
    {"Help", "/?", true, ovrin::exitcode::kNoRun, kUsageHead},
    {"LogCannotBeWritten", "/log C:\\no-such-folder\\run.log", true, ovrin::exitcode::kLogNotOpened, kLogNotOpened},
    {"ScriptMissing", "", false, ovrin::exitcode::kScriptMissing, "The \"OvrinCleanTool.cfg\" file was not found."},
};

TEST_F(UiUnattended, StartsRefusedBeforeARunChangeNothing) {
    for (const RefusedStartCase& row : kRefusedStartCases) {
        for (const bool quiet : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (quiet ? " quiet" : " with windows"));
            TearDown();
            SetUp();
            SetCandidate(OutputPath, Inst("Shared"));
            if (row.writeScript) WriteScript(ProductScript());
            const Snapshot before = Machine();
            const std::string arguments = std::string(quiet ? "/quiet " : "") + row.arguments;

            robot::ToolProcess tool(WorkFolder(), arguments);
            if (quiet) {
                const Watched watched = WatchUntilExit(tool);
                EXPECT_EQ(0, watched.mostWindows);
                EXPECT_EQ(row.exitCode, watched.exitCode);
            } else {
                const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
                ASSERT_NE(nullptr, box.hwnd);
                EXPECT_LE(1, VisibleWindowsOf(tool.Id())) << "the watch of the quiet runs sees this box";
                EXPECT_EQ(kAppTitle, box.caption);
                EXPECT_EQ(0u, box.text.find(row.boxHead)) << box.text;
                EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
                robot::Answer(box, IDOK);
                EXPECT_EQ(row.exitCode, tool.WaitForExit());
            }
            EXPECT_EQ(before, Machine());
        }
    }
}

// While a run waits at its retry prompt, a second start changes nothing:
// quiet it ends at once, with windows it says so first; both with 1618,
// and the first run's log stays its own.
TEST_F(UiUnattended, SecondStartDuringARunEndsWith1618) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.version);
        FreshProducts(family);
        HeldFile held(Inst("Alpha\\Alpha.exe"));
        ASSERT_TRUE(held.Held());
        robot::ToolProcess first(WorkFolder(), "/log \"" + LogPath() + "\"");
        MainDialog dialog = WaitForMainDialog(first);
        ASSERT_NE(nullptr, dialog.hwnd);
        robot::Click(dialog.cleanAll);
        robot::PostClick(dialog.clean);
        ASSERT_NE(nullptr, WaitForProgressWindow(first.Id()));
        robot::Answer(robot::WaitForMessageBox(first.Id()), IDYES);
        robot::MessageBoxSeen retry = robot::WaitForMessageBox(first.Id());
        ASSERT_EQ(0u, retry.text.find(kCannotDelete)) << retry.text;
        const Snapshot during = Machine();

        {
            robot::ToolProcess second(WorkFolder(), "/quiet /log \"" + LogPath() + "\"");
            const Watched watched = WatchUntilExit(second);
            EXPECT_EQ(0, watched.mostWindows);
            EXPECT_EQ(DWORD{ovrin::exitcode::kAlreadyRunning}, watched.exitCode);
        }
        {
            robot::ToolProcess second(WorkFolder());
            const robot::MessageBoxSeen box = robot::WaitForMessageBox(second.Id());
            ASSERT_NE(nullptr, box.hwnd);
            EXPECT_EQ(kAlreadyRunning, box.text);
            robot::Answer(box, IDOK);
            EXPECT_EQ(DWORD{ovrin::exitcode::kAlreadyRunning}, second.WaitForExit());
        }
        EXPECT_EQ(during, Machine());

        held.Release();
        robot::Answer(retry, IDRETRY);
        robot::Answer(robot::WaitForMessageBox(first.Id()), IDOK);
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, first.WaitForExit());
        const std::vector<std::string> lines = LogLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(HasLine(lines, "Exit code: 0")) << Joined(lines);
        EXPECT_EQ(0u, lines.back().find("Result: exit code 0, ")) << lines.back();
        EXPECT_TRUE(HasLine(lines, "Products chosen: all (\"Clean All\")")) << Joined(lines);
    }
}

// A quiet run whose worker cannot start, or ends at once, waits for no
// one: 1603, a line that says so, nothing changed. In-process, so that the
// worker's start can fail.
HANDLE CannotStart(LPTHREAD_START_ROUTINE, LPVOID) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

DWORD WINAPI EndAtOnce(LPVOID) { return 0; }

HANDLE StartEndingAtOnce(LPTHREAD_START_ROUTINE, LPVOID) {
    DWORD id = 0;
    return CreateThread(nullptr, 0, &EndAtOnce, nullptr, 0, &id);
}

struct LostWorkerCase {
    const char* name;
    WorkerStarter starter;
    std::string logLine;
};

// The error once, with the system's words for it.
const LostWorkerCase kLostWorkerCases[] = {
    {"CannotStart", &CannotStart,
     "The run's worker could not be started (" + ovrin::ErrorText(ERROR_NOT_ENOUGH_MEMORY) + "): nothing was changed."},
    {"EndsAtOnce", &StartEndingAtOnce, "The run's worker ended before the run did: the run is incomplete."},
};

void RecordNothing(const std::string&) {}

TEST_F(UiUnattended, QuietRunWithALostWorkerEndsWith1603) {
    for (const LostWorkerCase& row : kLostWorkerCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        SetCandidate(OutputPath, Inst("Shared"));
        WriteScript(ProductScript());
        const Snapshot before = Machine();
        char previous[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, previous);
        ASSERT_TRUE(SetCurrentDirectoryA(WorkFolder().c_str()));
        ovrin::CommandLine quiet;
        quiet.quiet = true;
        ovrin::SetMessageBoxWitness(&RecordNothing);
        SetWorkerStarter(row.starter);
        int code = 0;
        {
            ovrin::RunLog log;
            ASSERT_TRUE(log.Open(LogPath()));
            ovrin::SetActiveLog(&log);
            code = ovrin::RunQuietly(quiet);
            ovrin::SetActiveLog(nullptr);
        }
        SetWorkerStarter(nullptr);
        ovrin::SetMessageBoxWitness(nullptr);
        SetCurrentDirectoryA(previous);

        EXPECT_EQ(ovrin::exitcode::kIncomplete, code);
        EXPECT_EQ(before, MachineWithoutLog());
        const std::vector<std::string> lines = LogLines();
        EXPECT_TRUE(HasLine(lines, row.logLine)) << Joined(lines);
    }
}

// The usage box names every switch and every exit code.
TEST_F(UiUnattended, UsageBoxNamesSwitchesAndCodes) {
    WriteScript(ProductScript());
    robot::ToolProcess tool(WorkFolder(), "-HELP");
    const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    for (const char* part : {"/quiet", "/S", "/log", "/installfolder", "/?", "/help", "\n0: ", "\n2: ", "\n3: ", "\n1620: ",
                             "\n1602: ", "\n1603: ", "\n1618: ", "\n1622: ", "\n1639: ", "\n3010: "}) {
        EXPECT_NE(std::string::npos, box.text.find(part)) << part << " in\n" << box.text;
    }
    robot::Answer(box, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kNoRun}, tool.WaitForExit());
}

}  // namespace

}  // namespace uitest
