// Under a German locale the messages are German; the dialogs stay English.
// The tool takes its language from the locale Wine gives it at its start,
// which follows the test program's: ui.sh runs these tests on their own
// under LC_ALL=de_DE.UTF-8, and elsewhere they are skipped.
#include "tests/ui/MainDialogHere.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/robot/FolderBrowser.h"

namespace uitest {
namespace {

// The expected texts are compared whole with what the box shows, so a correction to their wording
// or spelling here makes the test fail unless the tool's own string changes with it.
const char kScriptMissingGerman[] =
    "Die \"OvrinCleanTool.cfg\" Datei wurde nicht gefunden.\n"
    "Bitte gehen sie sicher das die Datei im gleichen Ordner wie die \"OvrinCleanTool.exe\" ist.";
const char kBrowseTitleGerman[] = "Geben sie den Ovrin Pfad an:\n(z.B.\"C:\\Programme\\ovrin\")";
// Umlauts are single bytes of the Windows Western code page (E4, FC), not UTF-8. A hex escape runs
// on as long as hex digits follow: here "h" and "l" end it.
const char kInvalidPathGerman[] = "Der gew\xE4hlte Pfad ist ung\xFCltig!";

class UiGerman : public UiTest {
protected:
    void SetUp() override {
        // Only the primary language counts: 0x0407 (Germany) and 0x0C07 (Austria) both reduce to
        // 0x07, LANG_GERMAN.
        if (PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) != LANG_GERMAN) {
            // The skip returns from SetUp at once, so UiTest::SetUp and the test body do not run;
            // GoogleTest still calls TearDown.
            GTEST_SKIP() << "needs a German locale (LC_ALL=de_DE.UTF-8)";
        }
        UiTest::SetUp();
    }
};

// No WriteScript call comes first: the absent script is what brings up the box.
TEST_F(UiGerman, MissingScriptMessageIsGerman) {
    robot::ToolProcess tool(WorkFolder());
    robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(kAppTitle, box.caption);
    EXPECT_EQ(kScriptMissingGerman, box.text);
    robot::Answer(box, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kScriptMissing}, tool.WaitForExit());
}

// An undo file the guards refuse, named in a German box; nothing runs.
TEST_F(UiGerman, RefusedUndoFileMessageIsGerman) {
    WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n");
    const std::string log = Root() + "\\run.log";
    // Both options name the same file, which is the conflict the last line of the message reports.
    robot::ToolProcess tool(WorkFolder(), "/log \"" + log + "\" /undo \"" + log + "\"");
    robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    // The literal is split after \xFC because the next letter, "c", is a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ("Die Datei zum R\xFC" "ckg\xE4ngigmachen kann nicht geschrieben werden:\n" + log +
                  "\nEs ist die Protokolldatei.",
              box.text);
    robot::Answer(box, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kLogNotOpened}, tool.WaitForExit());
}

// The last message of a run that left something, in German.
TEST_F(UiGerman, IncompleteRunMessageIsGerman) {
    // The key gives Alpha something to find in the registry, while no SetCandidate call means that
    // no install folder is found. That mix leads to the "unvollständig" message.
    const std::string key = MakeRegistryKey("UiGerman-Alpha");
    WriteScript("AUTOSTART\n-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key +
                "\"\n");
    robot::ToolProcess tool(WorkFolder());
    // With AUTOSTART in the script no main dialog is handled: the first box is answered Yes, and
    // the next one is already the closing message.
    robot::Answer(robot::WaitForMessageBox(tool.Id()), IDYES);
    robot::MessageBoxSeen last = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, last.hwnd);
    EXPECT_EQ("Die Bereinigung ist unvollst\xE4ndig.\n"
              "Der Installationsordner wurde nicht gefunden, daher wurden die Dateien darin nicht gesucht.\n"
              "Starten Sie das CleanupTool erneut mit Administratorrechten oder nachdem Sie alle Programme "
              "geschlossen haben, die diese Dateien benutzen.",
              last.text);
    EXPECT_TRUE(last.hasIcon);
    robot::Answer(last, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, tool.WaitForExit());
}

TEST_F(UiGerman, DialogsStayEnglishWhileMessagesAreGerman) {
    // Gives the folder browser an existing folder to pick that the tool will refuse as an install
    // path.
    MakeFile("none\\Other\\other.exe");
    WriteScript("-Base\nX\n");
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    EXPECT_EQ("Manual find...", robot::Text(dialog.manualFind));
    EXPECT_EQ("Clean", robot::Text(dialog.clean));
    EXPECT_EQ("Clean All", robot::Text(dialog.cleanAll));
    EXPECT_EQ("Exit", robot::Text(dialog.exit));

    // Posted, not sent: the handler stays inside the folder browser until it closes, and a sent
    // click would block the test that has to operate it.
    robot::PostClick(dialog.manualFind);
    robot::FolderBrowserSeen browser = robot::WaitForFolderBrowser(tool.Id());
    ASSERT_NE(nullptr, browser.hwnd);
    EXPECT_EQ(kBrowseTitleGerman, browser.title);
    // Must succeed before OK is pressed, or the box that follows would be about some other folder.
    ASSERT_TRUE(robot::SelectFolder(tool.Handle(), browser, Root() + "\\none"));
    robot::PostClick(robot::Control(browser.hwnd, IDOK));
    robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(kInvalidPathGerman, box.text);
    robot::Answer(box, IDOK);

    // The command the About entry carries in the system menu, the same id whose text
    // SystemMenuEntryIsGerman reads.
    robot::PostSystemCommand(dialog.hwnd, 0x0010);
    // "#32770" is the window class of every standard dialog, message boxes and the main dialog
    // included, so the title has to tell them apart.
    HWND about = robot::WaitForWindow(tool.Id(), "#32770", "Info about OvrinCleanupTool");
    ASSERT_NE(nullptr, about);
    EXPECT_EQ("Ovrin Cleanup Tool Version 1.1.1.0", robot::Text(robot::Control(about, 1036)));
    robot::Click(robot::Control(about, IDOK));
    EXPECT_TRUE(robot::WaitUntilGone(about));
    Exit(tool, dialog);
}

// The system menu's entry for the About box is the German string 101.
TEST_F(UiGerman, SystemMenuEntryIsGerman) {
    WriteScript("-Base\nX\n");
    // This dialog runs inside the test program, hence the search by GetCurrentProcessId instead of
    // a tool's id.
    MainDialogHere tool(WorkFolder());
    HWND dialog = robot::WaitForWindow(GetCurrentProcessId(), "#32770", kMainTitle);
    ASSERT_NE(nullptr, dialog);
    // The "&" marks the access key and is part of the text read back. The split keeps the "b" of
    // "ber" out of the hex escape.
    EXPECT_EQ("Inf&os \xFC" "ber Ovrin CleanupTool...", robot::MenuEntryText(dialog, 0x0010));
    // Exit() needs a ToolProcess, so the button is pressed directly here, and WaitForEnd confirms
    // the end.
    PostMessageA(robot::Control(dialog, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(tool.WaitForEnd());
}

// A /product name the script does not offer: the German box names it and
// the products offered.
TEST_F(UiGerman, UnknownProductMessageIsGerman) {
    // Of the four sections, only Alpha and Beta appear in the expected message: section 0 and the
    // "SC_" section are not offered as products.
    WriteScript("-Base\nX\n-Alpha\nX\n-SC_Common\nX\n-Beta\nX\n");
    robot::ToolProcess tool(WorkFolder(), "/product Gamma");
    robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ("Das Bereinigungsskript bietet kein Produkt dieses Namens an:\nGamma\nSeine Produkte sind:\nAlpha\nBeta\n"
              "Es wurde nichts ge\xE4ndert. Starten Sie das CleanupTool erneut mit einem dieser Namen nach /product.",
              box.text);
    robot::Answer(box, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kInvalidCommandLine}, tool.WaitForExit());
}

}  // namespace
}  // namespace uitest
