// The log as a file another user may have prepared: the real program is
// started with /log at a path where a hard link, a Unix link to a file, a
// folder link on the way, the script or a device waits. Each start ends
// with 1622 before the run, the file behind the path keeps its bytes, and
// nothing on the machine changes; without /quiet one box says why. Then
// the starts that end before their run (1618, 1639) and what they log.
#include <iterator>
#include <memory>
#include <vector>

#include "tests/ui/LogText.h"
#include "tests/ui/ToolVersion.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/UnixLinks.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;

const char kLogNotOpened[] = "The log file cannot be written:\n";
const char kPrecious[] = "the victim's thesis, chapter 1\r\n";
const char kHardLinkReason[] = "The file has other names (a hard link): writing it would change another file.";
const char kLinkReason[] = "A link or junction lies on its way, or the file is a link.";
const char kPathReason[] = "It is not the full plain path of a file.";

enum class Plant { HardLink, FileLink, FolderLinkOnTheWay, TheScript, TheScriptByAHardLink, SystemFile, Given };

// Where the log is asked for, and what lies behind that path (the file
// whose bytes must stay).
struct PlantedCase {
    const char* name;
    Plant plant;
    const char* given;   // the /log argument for Plant::Given
    const char* reason;  // the box's last line
};

const PlantedCase kPlantedCases[] = {
    {"HardLink", Plant::HardLink, "", kHardLinkReason},
    {"FileLink", Plant::FileLink, "", kLinkReason},
    {"FolderLinkOnTheWay", Plant::FolderLinkOnTheWay, "", kLinkReason},
    {"TheScript", Plant::TheScript, "", "It is the cleanup script."},
    {"TheScriptByAHardLink", Plant::TheScriptByAHardLink, "", kHardLinkReason},
    {"AFileOfWindows", Plant::SystemFile, "", "It is a file of Windows itself."},
    {"VolumeDevice", Plant::Given, "\\\\.\\C:", kPathReason},
    {"NamespacePath", Plant::Given, "\\\\?\\C:\\ovrin-ui-namespace.log", kPathReason},
    {"RelativePath", Plant::Given, "run.log", kPathReason},
};

const char* const kVersions[] = {"", "win98", "nt40"};

class UiLogFile : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeFile("inst\\Alpha\\Alpha.exe");
        WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n");
    }
    void TearDown() override {
        for (const std::string& link : links_) ovrin::test::RemoveUnixLink(ovrin::test::UnixPath(link), link);
        links_.clear();
        UiTest::TearDown();
    }

    std::string Arguments(bool quiet, const std::string& log) const {
        return std::string(quiet ? "/quiet " : "") + "/installfolder \"" + Root() + "\\inst\" /log \"" + log + "\"";
    }
    bool Link(const std::string& target, const std::string& link) {
        links_.push_back(link);
        return ovrin::test::MakeUnixLink(ovrin::test::UnixPath(target), ovrin::test::UnixPath(link), link);
    }

    // Prepares the row's path as another user would; false when it cannot.
    bool Prepare(const PlantedCase& row, std::string& log, std::string& victim) {
        const std::string temp = MakeFolder("temp");
        switch (row.plant) {
        case Plant::HardLink:
            victim = MakeFile("victim\\thesis.doc", kPrecious);
            log = temp + "\\a.log";
            return CreateHardLinkA(log.c_str(), victim.c_str(), nullptr) != FALSE;
        case Plant::FileLink:
            victim = MakeFile("victim\\thesis.doc", kPrecious);
            log = temp + "\\b.log";
            return Link(victim, log);
        case Plant::FolderLinkOnTheWay:
            victim = MakeFile("victim\\a.log", kPrecious);
            log = temp + "\\Ovrin\\a.log";
            return Link(Root() + "\\victim", temp + "\\Ovrin");
        case Plant::TheScript:
            victim = WorkFolder() + "\\OvrinCleanTool.cfg";
            log = victim;
            return true;
        case Plant::TheScriptByAHardLink:
            victim = WorkFolder() + "\\OvrinCleanTool.cfg";
            log = temp + "\\c.log";
            return CreateHardLinkA(log.c_str(), victim.c_str(), nullptr) != FALSE;
        case Plant::SystemFile:
            victim = "C:\\windows\\win.ini";
            log = victim;
            return true;
        case Plant::Given:
            log = row.given;
            victim.clear();
            return true;
        }
        return false;
    }

private:
    std::vector<std::string> links_;
};

TEST_F(UiLogFile, APlantedLogIsRefusedWith1622AndNothingChanges) {
    for (const char* version : kVersions) {
        for (const PlantedCase& row : kPlantedCases) {
            for (const bool quiet : {true, false}) {
                SCOPED_TRACE(std::string(row.name) + " " + version + (quiet ? " quiet" : " with windows"));
                TearDown();
                SetUp();
                ToolVersion family(version);
                std::string log;
                std::string victim;
                ASSERT_TRUE(Prepare(row, log, victim));
                const std::string bytes = victim.empty() ? std::string() : ReadFileText(victim);
                const Snapshot before = Machine();

                robot::ToolProcess tool(WorkFolder(), Arguments(quiet, log));
                if (quiet) {
                    const Watched watched = WatchUntilExit(tool);
                    EXPECT_EQ(0, watched.mostWindows);
                    EXPECT_EQ(DWORD{ovrin::exitcode::kLogNotOpened}, watched.exitCode);
                } else {
                    const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
                    ASSERT_NE(nullptr, box.hwnd);
                    EXPECT_EQ(kLogNotOpened + log + "\n" + row.reason, box.text);
                    robot::Answer(box, IDOK);
                    EXPECT_EQ(DWORD{ovrin::exitcode::kLogNotOpened}, tool.WaitForExit());
                }
                if (!victim.empty()) EXPECT_EQ(bytes, ReadFileText(victim));
                EXPECT_EQ(before, Machine()) << ovrin::test::Difference(before, Machine());
            }
        }
    }
}

// A log that is there already, plain, is written anew from its start.
TEST_F(UiLogFile, APlainLogThatIsThereIsWrittenAnew) {
    for (const char* version : kVersions) {
        SCOPED_TRACE(version);
        TearDown();
        SetUp();
        ToolVersion family(version);
        const std::string log = MakeFile("temp\\run.log", std::string(5000, 'o'));

        robot::ToolProcess tool(WorkFolder(), Arguments(true, log));
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(tool).exitCode);
        const std::string text = ReadFileText(log);
        EXPECT_EQ(0u, text.find("Ovrin Cleanup Tool Version ")) << text.substr(0, 80);
        EXPECT_EQ(std::string::npos, text.find("ooo"));
        EXPECT_TRUE(HasLogLine(text, "Exit code: 0")) << text;
    }
}

// An object of another kind under the run's name hides whether a run goes
// on: no start runs, each says why in its log and (with windows) its box.
struct SquatCase {
    const char* name;
    std::vector<const char*> names;
};

const SquatCase kSquatCases[] = {
    {"GlobalName", {"Global\\OvrinCleanTool.Run"}},
    {"BothNames", {"Global\\OvrinCleanTool.Run", "OvrinCleanTool.Run"}},
};

const char kNotGuarded[] =
    "The CleanUp process cannot make sure that it is the only one on this computer, so it does not start.\n"
    "Another program holds the name \"OvrinCleanTool.Run\"; an administrator can find it with Sysinternals "
    "Handle or Process Explorer.";

// A line of the log, its time taken off, that begins with `start`.
bool HasLineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : LogLinesOf(text)) {
        if (line.compare(0, start.size(), start) == 0) return true;
    }
    return false;
}

std::string LastLine(const std::string& text) {
    const std::vector<std::string> lines = LogLinesOf(text);
    return lines.empty() ? std::string() : lines.back();
}

TEST_F(UiLogFile, AnEventSquattingTheRunsNameStopsEveryStartWith1618) {
    for (const SquatCase& row : kSquatCases) {
        for (const bool quiet : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (quiet ? " quiet" : " with windows"));
            TearDown();
            SetUp();
            std::vector<HANDLE> events;
            for (const char* name : row.names) {
                events.push_back(CreateEventA(nullptr, TRUE, FALSE, name));
                ASSERT_NE(nullptr, events.back()) << name;
            }
            const std::string log = Root() + "\\temp-run.log";
            const Snapshot before = Machine();

            robot::ToolProcess tool(WorkFolder(), Arguments(quiet, log));
            if (quiet) {
                const Watched watched = WatchUntilExit(tool);
                EXPECT_EQ(0, watched.mostWindows);
                EXPECT_EQ(DWORD{ovrin::exitcode::kAlreadyRunning}, watched.exitCode);
            } else {
                const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
                ASSERT_NE(nullptr, box.hwnd);
                EXPECT_EQ(kNotGuarded, box.text);
                robot::Answer(box, IDOK);
                EXPECT_EQ(DWORD{ovrin::exitcode::kAlreadyRunning}, tool.WaitForExit());
            }
            for (HANDLE event : events) CloseHandle(event);
            const std::string text = ReadFileText(log);
            EXPECT_TRUE(HasLineStarting(text, "Another program holds the run's name")) << text;
            EXPECT_TRUE(HasLogLine(text, "Exit code: 1618")) << text;
            EXPECT_EQ("Result: exit code 1618, removed 0, left 0, scheduled 0, nothing changed (another run)",
                      LastLine(text));
            Snapshot after = Machine();
            for (auto line = after.begin(); line != after.end();) {
                line = line->find("temp-run.log") != std::string::npos ? after.erase(line) : std::next(line);
            }
            EXPECT_EQ(before, after) << ovrin::test::Difference(before, after);
        }
    }
}

// A start refused for its command line, or because a run goes on, writes
// its own log when it may; the log of the run that goes on stays its own,
// also when the second start names that same file.
TEST_F(UiLogFile, AStartThatEndsBeforeItsRunLogsWhyAndLeavesTheRunsLogAlone) {
    const std::string invalid = Root() + "\\invalid.log";
    {
        robot::ToolProcess tool(WorkFolder(), "/quiet /qn /log \"" + invalid + "\"");
        EXPECT_EQ(DWORD{ovrin::exitcode::kInvalidCommandLine}, WatchUntilExit(tool).exitCode);
        const std::string text = ReadFileText(invalid);
        EXPECT_TRUE(HasLineStarting(text, "The command line is invalid at \"/qn\": nothing was changed.")) << text;
        EXPECT_TRUE(HasLogLine(text, "Exit code: 1639")) << text;
        EXPECT_EQ("Result: exit code 1639, removed 0, left 0, scheduled 0, nothing changed (invalid command line)",
                  LastLine(text));
    }

    const std::string first = Root() + "\\first.log";
    const std::string second = Root() + "\\second.log";
    robot::ToolProcess running(WorkFolder(), Arguments(false, first));
    const MainDialog dialog = WaitForMainDialog(running);
    ASSERT_NE(nullptr, dialog.hwnd);
    const std::string during = ReadFileText(first);
    ASSERT_FALSE(during.empty());
    for (const std::string& log : {first, second}) {
        SCOPED_TRACE(log);
        robot::ToolProcess tool(WorkFolder(), Arguments(true, log));
        EXPECT_EQ(DWORD{ovrin::exitcode::kAlreadyRunning}, WatchUntilExit(tool).exitCode);
    }
    EXPECT_EQ(during, ReadFileText(first));
    const std::string text = ReadFileText(second);
    EXPECT_TRUE(HasLineStarting(text, "Another run of the tool holds")) << text;
    EXPECT_TRUE(HasLogLine(text, "Exit code: 1618")) << text;

    Exit(running, dialog);
    const std::string last = ReadFileText(first);
    EXPECT_EQ(0u, last.find(during));
    EXPECT_TRUE(HasLogLine(last, "Exit code: 0")) << last;
    EXPECT_EQ(0u, LastLine(last).find("Result: exit code 0, ")) << last;
}

}  // namespace
}  // namespace uitest
