// /product and /detect on the real program: one product removed with its
// shared section only when it was the section's last holder, a name the
// script does not offer refused before anything changes, and the probes
// alone as a deployment system's detection rule.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/TestText.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;
using ovrin::test::Upper;

// Two products that share SC_Common; each one's file probe comes before its
// SC, so each product installed holds one reference.
class UiProductSwitch : public UiTest {
protected:
    std::string Inst(const std::string& relative) const { return Root() + "\\inst\\" + relative; }
    std::string LogPath() const { return Root() + "\\run.log"; }
    std::string LogArgument() const { return " /log \"" + LogPath() + "\""; }
    static std::string KeyName(const std::string& product) { return "Product-" + product; }
    std::string KeyPath(const std::string& product) const { return "SOFTWARE\\OvrinUiTest\\" + KeyName(product); }

    // The script, and on the machine the products of `installed` (a folder
    // with a file below the install folder, and a key) and the shared folder.
    void Install(const std::vector<std::string>& installed, bool candidate = true, const std::string& head = "") {
        std::string script = head + "-Base\nX\n";
        for (const char* product : {"Alpha", "Beta"}) {
            script += std::string("-") + product + "\nFILEKILLFOLDER \"@A\\" + product +
                      "\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + KeyPath(product) + "\"\nSC SC_Common\n";
        }
        script += "-SC_Common\nFILEKILLFOLDER \"@A\\Shared\"\n";
        WriteScript(script);
        MakeRegistryKey("Unrelated");
        for (const std::string& product : installed) {
            MakeFile("inst\\" + product + "\\" + product + ".exe");
            MakeRegistryKey(KeyName(product));
        }
        MakeFile("inst\\Shared\\common.dll");
        if (candidate) SetCandidate(OutputPath, Inst("Shared"));
    }

    Snapshot MachineWithoutLog() const { return Without(Machine(), {"run.log"}); }
    static Snapshot Without(const Snapshot& before, const std::vector<std::string>& removed) {
        Snapshot expected;
        for (const std::string& line : before) {
            bool goes = false;
            for (const std::string& part : removed) goes = goes || line.find(part) != std::string::npos;
            if (!goes) expected.insert(line);
        }
        return expected;
    }
    // Whether a line of the log holds `text`, case aside: the commands'
    // arguments may be echoed upper-cased or as the script writes them.
    bool LogHas(const std::string& text) const { return Upper(ReadFileText(LogPath())).find(Upper(text)) != std::string::npos; }
    std::string Log() const { return ReadFileText(LogPath()); }

    // /detect with `arguments`: never a window, never a change.
    DWORD Detect(const std::string& arguments) {
        const Snapshot before = MachineWithoutLog();
        robot::ToolProcess tool(WorkFolder(), "/detect " + arguments + LogArgument());
        const Watched watched = WatchUntilExit(tool);
        EXPECT_EQ(0, watched.mostWindows);
        const Snapshot after = MachineWithoutLog();
        EXPECT_EQ(before, after) << "the detection changed the machine:\n" << ovrin::test::Difference(before, after)
                                 << ovrin::test::Difference(after, before);
        return watched.exitCode;
    }
};

// What goes decides by the shared section's count: it stays while a
// product that is not named still holds it.
struct ProductCase {
    const char* name;
    std::vector<std::string> installed;
    const char* arguments;
    std::vector<std::string> removed;  // snapshot lines holding any of these go
    const char* logText;               // a text the log holds
};

const ProductCase kProductCases[] = {
    {"OtherProductStillHoldsShared", {"Alpha", "Beta"}, "/product Alpha", {"inst\\Alpha", "Product-Alpha"},
     "Products chosen: [Alpha]"},
    {"NamedProductWasLastHolder", {"Alpha"}, "/product alpha", {"inst\\Alpha", "Product-Alpha", "inst\\Shared"},
     "Products chosen: [Alpha]"},
    {"BothNamedInAnyOrder", {"Alpha", "Beta"}, "/product BETA /product Alpha",
     {"inst\\Alpha", "Product-Alpha", "inst\\Beta", "Product-Beta", "inst\\Shared"}, "Products chosen: [Alpha], [Beta]"},
    {"NamedTwice", {"Alpha", "Beta"}, "/product Alpha /product ALPHA", {"inst\\Alpha", "Product-Alpha"},
     "Products chosen: [Alpha]"},
    {"NamedProductLeftNoTrace", {"Alpha"}, "/product Beta", {}, "No trace of [Beta]: nothing to remove for it."},
};

TEST_F(UiProductSwitch, QuietRunRemovesTheNamedProductsAndTheSharedSectionTheyLastHeld) {
    for (const ProductCase& row : kProductCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        Install(row.installed);
        const Snapshot before = Machine();

        robot::ToolProcess tool(WorkFolder(), std::string("/quiet ") + row.arguments + LogArgument());
        const Watched watched = WatchUntilExit(tool);
        EXPECT_EQ(0, watched.mostWindows);
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, watched.exitCode) << Log();

        const Snapshot after = MachineWithoutLog();
        const Snapshot expected = Without(before, row.removed);
        EXPECT_EQ(expected, after) << "left over:\n" << ovrin::test::Difference(after, expected) << "removed too:\n"
                                   << ovrin::test::Difference(expected, after) << Log();
        EXPECT_TRUE(LogHas(row.logText)) << row.logText << " in\n" << Log();
    }
}

// A name the script offers no product under: the first section and the
// shared ones are never offered either. Nothing changes, with or without
// /quiet and with /detect; the log names what the script offers.
const char* const kUnknownNames[] = {"Gamma", "SC_Common", "Base", "Alph"};

TEST_F(UiProductSwitch, UnknownProductEndsWith1639AndNamesTheProductsOffered) {
    for (const char* name : kUnknownNames) {
        for (const char* mode : {"/quiet", "/detect", ""}) {
            SCOPED_TRACE(std::string(name) + " " + mode);
            TearDown();
            SetUp();
            Install({"Alpha", "Beta"});
            const Snapshot before = Machine();
            robot::ToolProcess tool(WorkFolder(), std::string(mode) + " /product Alpha /product " + name + LogArgument());
            if (mode[0] != '\0') {
                const Watched watched = WatchUntilExit(tool);
                EXPECT_EQ(0, watched.mostWindows);
                EXPECT_EQ(DWORD{ovrin::exitcode::kInvalidCommandLine}, watched.exitCode);
            } else {
                const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
                ASSERT_NE(nullptr, box.hwnd);
                EXPECT_EQ(kAppTitle, box.caption);
                EXPECT_EQ(0u, box.text.find(std::string("The cleanup script offers no product of this name:\n") + name +
                                            "\nIts products are:\nAlpha\nBeta\n"))
                    << box.text;
                EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
                robot::Answer(box, IDOK);
                EXPECT_EQ(DWORD{ovrin::exitcode::kInvalidCommandLine}, tool.WaitForExit());
            }
            EXPECT_EQ(before, MachineWithoutLog()) << Log();
            EXPECT_TRUE(LogHas(std::string("offers no product named \"") + name + "\"")) << Log();
            EXPECT_TRUE(LogHas("Its products: \"Alpha\", \"Beta\".")) << Log();
        }
    }
}

// Without /quiet the window opens as always, the named products ticked
// and the others not, so "Clean" is ready for them.
TEST_F(UiProductSwitch, WindowOpensWithOnlyTheNamedProductsTicked) {
    Install({"Alpha", "Beta"});
    robot::ToolProcess tool(WorkFolder(), "/product beta");
    const MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    const std::vector<std::string> items = robot::ListItems(dialog.list);
    ASSERT_EQ(2u, items.size());
    for (int item = 0; item < 2; ++item) {
        const bool beta = items[static_cast<std::size_t>(item)].find("Beta") == 0;
        EXPECT_EQ(beta ? BST_CHECKED : BST_UNCHECKED, robot::ItemCheck(dialog.list, item)) << items[static_cast<std::size_t>(item)];
    }
    EXPECT_EQ(BST_UNCHECKED, robot::ButtonCheck(dialog.cleanAll));
    EXPECT_TRUE(robot::IsEnabled(dialog.clean));
    Exit(tool, dialog);
}

// An AUTOSTART script started with /product runs the named products, not
// "Clean All": the confirmation names them alone, and a product not named
// keeps its traces and the shared section it holds. A named product with
// no trace leaves nothing to ask about.
TEST_F(UiProductSwitch, AutostartRunsOnlyTheNamedProducts) {
    Install({"Alpha", "Beta"}, true, "AUTOSTART\n");
    const Snapshot before = Machine();
    robot::ToolProcess tool(WorkFolder(), "/product alpha");
    const robot::MessageBoxSeen confirm = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, confirm.hwnd);
    EXPECT_EQ(std::string(kConfirmHead) + "Alpha\n", confirm.text);
    const HWND main = robot::FindWindowOf(tool.Id(), "#32770", kMainTitle);
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(BST_UNCHECKED, robot::ButtonCheck(robot::Control(main, 1057)));
    robot::Answer(confirm, IDYES);
    const robot::MessageBoxSeen done = robot::WaitForMessageBox(tool.Id());
    EXPECT_EQ(kDone, done.text);
    robot::Answer(done, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, tool.WaitForExit());
    EXPECT_EQ(Without(before, {"inst\\Alpha", "Product-Alpha"}), Machine());
}

TEST_F(UiProductSwitch, AutostartWithANamedProductWithoutTraceAsksNothing) {
    Install({"Alpha"}, true, "AUTOSTART\n");
    const Snapshot before = Machine();
    robot::ToolProcess tool(WorkFolder(), "/product Beta" + LogArgument());
    const Watched watched = WatchUntilExit(tool);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, watched.exitCode);
    EXPECT_EQ(before, MachineWithoutLog());
    EXPECT_TRUE(LogHas("None of the products named is listed: nothing to remove.")) << Log();
}

// /detect runs the probes alone: 1 while a product has a trace, 0 once the
// run has removed them, and never a window or a change.
TEST_F(UiProductSwitch, DetectGivesOneBeforeTheRunAndZeroAfterItAndChangesNothing) {
    Install({"Alpha"});
    const Snapshot before = Without(MachineWithoutLog(), {"pakrit.log"});
    {
        TrayApplication tray("Pakrit", Root() + "\\pakrit.log");
        ASSERT_TRUE(tray.Ready());
        EXPECT_EQ(DWORD{ovrin::exitcode::kTraceFound}, Detect("")) << Log();
        EXPECT_EQ(std::vector<std::string>{"ready"}, tray.Records(false)) << "the tray application was told to quit";
    }
    for (const std::string& text :
         {std::string("Product: Alpha: found"), "registry: REGKILLKEY HKEY_LOCAL_MACHINE " + KeyPath("Alpha"),
          "file: FILEKILLFOLDER " + Inst("Alpha"), std::string("Product: Beta: not found"),
          std::string("Detected: [Alpha]"), std::string("Result: exit code 1, removed 0, left 0, scheduled 0")}) {
        EXPECT_TRUE(LogHas(text)) << text << " in\n" << Log();
    }
    EXPECT_FALSE(LogHas("Products chosen")) << Log();

    robot::ToolProcess run(WorkFolder(), "/quiet");
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(run).exitCode);
    EXPECT_NE(before, Without(MachineWithoutLog(), {"pakrit.log"})) << "the run removed nothing";

    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, Detect("")) << Log();
    EXPECT_TRUE(LogHas("Detected: no trace of any product")) << Log();
}

// What counts as a trace, and what /detect answers before it probes.
enum class ScriptFile { Present, Missing, HeldWithoutSharing };

struct DetectCase {
    const char* name;
    std::vector<std::string> installed;
    bool candidate;       // the registry names the install folder
    ScriptFile script;
    const char* arguments;
    DWORD exitCode;
    const char* logText;
};

const DetectCase kDetectCases[] = {
    {"OtherProductNamed", {"Alpha"}, true, ScriptFile::Present, "/product Beta", ovrin::exitcode::kFinished,
     "Detected: no trace of the products named"},
    {"NamedProductInstalled", {"Alpha"}, true, ScriptFile::Present, "/product ALPHA", ovrin::exitcode::kTraceFound,
     "Product: Alpha: found"},
    {"RegistryTraceWithoutInstallFolder", {"Alpha"}, false, ScriptFile::Present, "", ovrin::exitcode::kTraceFound,
     "its files were not looked for: no install folder is known"},
    {"WithQuiet", {"Beta"}, true, ScriptFile::Present, "/quiet", ovrin::exitcode::kTraceFound, "Detected: [Beta]"},
    {"CleanMachine", {}, true, ScriptFile::Present, "", ovrin::exitcode::kFinished, "Detected: no trace of any product"},
    {"ScriptMissing", {"Alpha"}, true, ScriptFile::Missing, "", ovrin::exitcode::kScriptMissing, "The script is missing"},
    {"ScriptUnreadable", {"Alpha"}, true, ScriptFile::HeldWithoutSharing, "", ovrin::exitcode::kScriptUnreadable,
     "cannot be read"},
};

TEST_F(UiProductSwitch, DetectCountsEveryTraceOfTheProductsItLooksAt) {
    for (const DetectCase& row : kDetectCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        Install(row.installed, row.candidate);
        const std::string scriptPath = WorkFolder() + "\\OvrinCleanTool.cfg";
        if (row.script == ScriptFile::Missing) ASSERT_TRUE(DeleteFileA(scriptPath.c_str()));
        std::unique_ptr<HeldFile> held;
        if (row.script == ScriptFile::HeldWithoutSharing) held = std::make_unique<HeldFile>(scriptPath);
        if (held) ASSERT_TRUE(held->Held());
        EXPECT_EQ(row.exitCode, Detect(row.arguments)) << Log();
        held.reset();
        EXPECT_TRUE(LogHas(row.logText)) << row.logText << " in\n" << Log();
    }
}

}  // namespace
}  // namespace uitest
