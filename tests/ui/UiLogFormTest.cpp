// The log's form, as a collector relies on it, for every way a start of
// the real program ends: a head without times that names the computer,
// the rights and the script's checksum; then every line with its time;
// one line per product of the run; and last the result line, whose code
// is the process's exit code. The finished run's log also echoes the
// commands as the script writes them and tells a missing folder as
// "not there" and no count below 0.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/ErrorText.h"
#include "tests/ui/LogText.h"
#include "tests/ui/ToolVersion.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"

namespace uitest {
namespace {

class UiLogForm;

// How a row starts the program and ends it; returns its exit code.
using Start = std::function<DWORD(UiLogForm& test)>;

struct EndCase {
    const char* name;
    const char* version;  // the Windows version Wine shows the tool; "" its own
    Start start;
    int exitCode;
    const char* words;                    // the result line's words
    std::vector<std::string> products;    // the "Product: " lines, in order
    int removed;                          // the result line's counts; -1: not looked at
    int left;
    int scheduled;
};

class UiLogForm : public UiTest {
public:
    using UiTest::MakeFile;
    using UiTest::MakeRegistryKey;
    using UiTest::Root;
    using UiTest::WorkFolder;
    using UiTest::WriteScript;

    std::string LogPath() const { return Root() + "\\run.log"; }
    std::string Inst(const std::string& relative) const { return Root() + "\\inst\\" + relative; }
    std::string Bin(const std::string& name) const {
        const std::string tool = robot::ToolPath();
        return tool.substr(0, tool.find_last_of('\\') + 1) + name;
    }
    std::string LogSwitch() const { return " /log \"" + LogPath() + "\""; }
    std::string FolderSwitch() const { return " /installfolder \"" + Root() + "\\inst\""; }

    DWORD Quietly(const std::string& arguments) {
        robot::ToolProcess tool(WorkFolder(), arguments);
        const Watched watched = WatchUntilExit(tool);
        EXPECT_EQ(0, watched.mostWindows);
        return watched.exitCode;
    }

    // Alpha is installed, with a version; Beta, which shares SC_Common with
    // it, is not; the script writes its commands in mixed case.
    void AlphaAndBeta() {
        MakeFile("inst\\Alpha\\Alpha.exe");
        MakeFile("inst\\Shared\\common.dll");
        alphaKey = MakeRegistryKey("LogForm-Alpha");
        WriteScript("-Base\nX\n-Alpha\nGetVersion \"" + Bin("ovrin_version_English.dll") +
                    "\"\nFileKillFolder \"@a\\Alpha\"\nRegKillKey HKEY_LOCAL_MACHINE \"" + alphaKey +
                    "\"\nSC SC_Common\n-Beta\nFILEKILLFOLDER \"@A\\Beta\"\nSC SC_Common\n"
                    "-SC_Common\nFILEKILLFOLDER \"@A\\Shared\"\n");
    }

    std::string alphaKey;  // as the script writes it
    std::unique_ptr<HeldFile> held;
    std::vector<HANDLE> events;
};

const EndCase kEndCases[] = {
    {"Finished", "",
     [](UiLogForm& t) {
         t.AlphaAndBeta();
         return t.Quietly("/quiet" + t.FolderSwitch() + t.LogSwitch());
     },
     0, "finished", {"Product: Alpha 1.2.3.4 English: removed", "Product: Beta: not found"},
     // Alpha's file, folder and key; the shared file and folder.
     5, 0, 0},
    {"DeviceRemoved", "",
     [](UiLogForm& t) {
         t.WriteScript("-Base\nX\n-Alpha\nUNINSTALL \"" + t.Bin("ovrin_driver.dll") + "\"\n");
         return t.Quietly("/quiet /installfolder \"" + t.Root() + "\"" + t.LogSwitch());
     },
     3010, "restart needed (a device was removed)", {"Product: Alpha: removed"}, 0, 0, 0},
    {"FileScheduled", "",
     [](UiLogForm& t) {
         t.MakeFile("inst\\Held\\held.txt");
         t.WriteScript("-Base\nX\n-Held\nFILEKILLFILE \"@A\\Held\" held.txt\n");
         t.held = std::make_unique<HeldFile>(t.Inst("Held\\held.txt"));
         return t.Quietly("/quiet" + t.FolderSwitch() + t.LogSwitch());
     },
     3010, "restart needed (files are deleted at the restart)", {"Product: Held: removed"}, 0, 0, 1},
    // The 95 family's restart deletes no folder: the folder remains.
    {"Incomplete", "win98",
     [](UiLogForm& t) {
         t.MakeFile("inst\\Held\\held.txt");
         t.WriteScript("-Base\nX\n-Held\nFILEKILLFOLDER \"@A\\Held\"\n");
         t.held = std::make_unique<HeldFile>(t.Inst("Held\\held.txt"));
         return t.Quietly("/quiet" + t.FolderSwitch() + t.LogSwitch());
     },
     1603, "incomplete", {"Product: Held: partly removed"}, 0, 1, 1},
    {"NoScript", "", [](UiLogForm& t) { return t.Quietly("/quiet" + t.LogSwitch()); }, 2,
     "nothing changed (no script)", {}, 0, 0, 0},
    {"NoInstallFolder", "",
     [](UiLogForm& t) {
         t.MakeFile("inst\\Alpha\\Alpha.exe");
         const std::string key = t.MakeRegistryKey("LogForm-NoFolder");
         t.WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");
         return t.Quietly("/quiet" + t.LogSwitch());
     },
     3, "nothing changed (no install folder)", {}, 0, 0, 0},
    {"Declined", "",
     [](UiLogForm& t) {
         t.MakeFile("inst\\Alpha\\Alpha.exe");
         t.WriteScript("AUTOSTART\n-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n");
         robot::ToolProcess tool(t.WorkFolder(), t.FolderSwitch() + t.LogSwitch());
         const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
         EXPECT_NE(nullptr, box.hwnd);
         if (box.hwnd != nullptr) robot::Answer(box, IDNO);
         return tool.WaitForExit();
     },
     1602, "nothing changed (declined)", {}, 0, 0, 0},
    {"ScriptUnreadable", "",
     [](UiLogForm& t) {
         t.WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n");
         t.held = std::make_unique<HeldFile>(t.WorkFolder() + "\\OvrinCleanTool.cfg");
         return t.Quietly("/quiet" + t.LogSwitch());
     },
     1620, "nothing changed (the script cannot be read)", {}, 0, 0, 0},
    {"AnotherRun", "",
     [](UiLogForm& t) {
         t.WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n");
         t.events.push_back(CreateEventA(nullptr, TRUE, FALSE, "Global\\OvrinCleanTool.Run"));
         return t.Quietly("/quiet" + t.LogSwitch());
     },
     1618, "nothing changed (another run)", {}, 0, 0, 0},
    {"InvalidCommandLine", "",
     [](UiLogForm& t) {
         t.WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n");
         return t.Quietly("/quiet /bogus" + t.LogSwitch());
     },
     1639, "nothing changed (invalid command line)", {}, 0, 0, 0},
};

bool HeadHas(const LogRead& read, const std::string& start) {
    return std::any_of(read.head.begin(), read.head.end(),
                       [&](const std::string& line) { return line.compare(0, start.size(), start) == 0; });
}

TEST_F(UiLogForm, EveryEndWritesTheHeadTimedLinesProductLinesAndTheResultLast) {
    for (const EndCase& row : kEndCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        DWORD code = 0;
        {
            ToolVersion version(row.version);
            code = row.start(*this);
        }
        held.reset();
        for (HANDLE event : events) CloseHandle(event);
        events.clear();
        EXPECT_EQ(static_cast<DWORD>(row.exitCode), code);

        const std::string text = ReadFileText(LogPath());
        const LogRead read = ReadLog(text);
        EXPECT_TRUE(HeadHas(read, "Ovrin Cleanup Tool Version ")) << text;
        EXPECT_TRUE(HeadHas(read, "Computer: ")) << text;
        EXPECT_TRUE(HeadHas(read, std::string(row.version) == "win98" ? "Administrator rights: does not apply (95 family)"
                                                                      : "Administrator rights: "))
            << text;
        EXPECT_TRUE(HeadHas(read, row.exitCode == 2 ? "Script: OvrinCleanTool.cfg is not in the working folder"
                            : row.exitCode == 1620 ? "Script: OvrinCleanTool.cfg cannot be read"
                                                   : "Script: OvrinCleanTool.cfg, plain, "))
            << text;
        ASSERT_LE(3u, read.lines.size()) << text;
        const std::size_t last = read.lines.size() - 1;
        EXPECT_EQ(0u, read.lines[last - 2].find("Ended: ")) << text;
        EXPECT_EQ("Exit code: " + std::to_string(row.exitCode), read.lines[last - 1]);
        const ResultRead result = ReadResultLine(read.lines[last]);
        ASSERT_TRUE(result.parsed) << read.lines[last];
        EXPECT_EQ(row.exitCode, result.code);
        EXPECT_EQ(row.words, result.words);
        if (row.removed >= 0) EXPECT_EQ(row.removed, result.removed) << read.lines[last];
        if (row.left >= 0) EXPECT_EQ(row.left, result.left) << read.lines[last];
        if (row.scheduled >= 0) EXPECT_EQ(row.scheduled, result.scheduled) << read.lines[last];

        std::vector<std::string> products;
        for (const std::string& line : read.lines) {
            if (line.compare(0, 9, "Product: ") == 0) products.push_back(line);
            EXPECT_EQ(std::string::npos, line.find("reference count -")) << line;
        }
        EXPECT_EQ(row.products, products) << text;
    }
}

// The finished run's commands: as the script writes them with @A
// replaced, a folder that is not there told so, GETVERSION's version, the
// shared section's counts without one below 0, the last message indented.
TEST_F(UiLogForm, AFinishedRunEchoesTheScriptsOwnTextAndTellsEachOutcome) {
    AlphaAndBeta();
    EXPECT_EQ(DWORD{0}, Quietly("/quiet" + FolderSwitch() + LogSwitch()));
    const std::vector<std::string> lines = ReadLog(ReadFileText(LogPath())).lines;
    for (const std::string& line : {
             "[Alpha] GetVersion " + Bin("ovrin_version_English.dll"),
             std::string("    version [1.2.3.4 English]"),
             "[Alpha] FileKillFolder " + Root() + "\\inst\\Alpha",
             "[Alpha] RegKillKey HKEY_LOCAL_MACHINE " + alphaKey,
             std::string("    shared section [SC_Common]: reference count 0: goes now"),
             "[Beta] FILEKILLFOLDER " + Root() + "\\inst\\Beta",
             "    not there: " + Root() + "\\inst\\BETA",
             std::string("    shared section [SC_Common]: reference count 0 (no product that uses it was found "
                         "installed): stays"),
             std::string("Products offered: [Alpha] [1.2.3.4 English]"),
             std::string("Last message:"),
             std::string("    CleanUp process complete successfull."),
             std::string("    Please Restart!"),
         }) {
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), line))
            << "no line \"" << line << "\" in\n" << JoinedLines(lines);
    }
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), "    done")) << JoinedLines(lines);
    // Only labels start at the left: every line is a label, a command or indented.
    for (const std::string& line : lines) {
        const bool indented = line.compare(0, 4, "    ") == 0;
        const bool command = !line.empty() && line[0] == '[';
        const bool labelled = line.find(": ") != std::string::npos || line.back() == ':';
        EXPECT_TRUE(indented || command || labelled) << line;
    }
}

}  // namespace
}  // namespace uitest
