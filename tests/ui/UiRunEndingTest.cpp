// The end of a run: what could not be deleted goes at the restart (Wine's
// restart, wineboot -r, carries out both families' queues), the last
// message says whether anything remains, and the exit code tells the same
// to whoever started the tool.
#include <sddl.h>

#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiDialogRun.h"
#include "tests/ui/ToolVersion.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/WineRestart.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/TestText.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;

const char kIncomplete[] = "The cleanup is incomplete.\n";
const char kItemsHead[] = "These items could not be removed:\n";
const char kNoFolderLine[] = "The installation folder was not found, so the files in it were not looked for.\n";
const char kAdvice[] =
    "Run the CleanupTool again with administrator rights, or after closing all programs that use these files.";

void SetKeySecurity(const std::string& path, REGSAM access, const char* descriptorText) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, &key) != ERROR_SUCCESS) return;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptorText, SDDL_REVISION_1, &descriptor,
                                                             nullptr)) {
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
        LocalFree(descriptor);
    }
    RegCloseKey(key);
}

// A machine key holding the value InstallDir that everyone may read and
// nobody may change: on the NT family a user without administrator rights
// meets such keys (Wine ignores a descriptor given at creation and honours
// one set afterwards).
void LockWithValue(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    RegSetValueExA(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\"), 4);
    RegCloseKey(key);
    SetKeySecurity(path, WRITE_DAC, "D:P(A;;KR;;;WD)");
}

const char kWininit[] = "C:\\windows\\wininit.ini";

void WriteWininit(const std::string& text) {
    HANDLE file = CreateFileA(kWininit, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadWininit() {
    HANDLE file = CreateFileA(kWininit, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string text(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    if (!text.empty()) ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    return text.substr(0, read);
}

using ovrin::test::Upper;

class UiRunEnding : public UiTest {
protected:
    // Snapshot lines that do not name `part`.
    Snapshot Without(const Snapshot& snapshot, const std::string& part) const {
        Snapshot out;
        for (const std::string& line : snapshot) {
            if (Upper(line).find(Upper(part)) == std::string::npos) out.insert(line);
        }
        return out;
    }
    std::string Inst(const std::string& relative) const { return Root() + "\\inst\\" + relative; }

    // A run of "Clean All" with no warning, Cancel at the retry prompt;
    // checks the last message and answers it.
    void CancelRetryThenExpect(DialogRun& run, const std::string& lastMessage);
};

void ExpectLastMessage(const robot::MessageBoxSeen& box, const std::string& text) {
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(kAppTitle, box.caption);
    EXPECT_EQ(text, box.text);
    EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
    EXPECT_TRUE(box.hasIcon);
}

void UiRunEnding::CancelRetryThenExpect(DialogRun& run, const std::string& lastMessage) {
    robot::MessageBoxSeen retry = run.Confirm(false);
    ASSERT_NE(nullptr, retry.hwnd);
    EXPECT_EQ(0u, retry.text.find(kCannotDelete)) << retry.text;
    robot::Answer(retry, IDCANCEL);
    ExpectLastMessage(run.NextBox(), lastMessage);
    run.Answer(IDOK);
}

// A held file answered Cancel. The NT family queues the file and the tree's
// folders; WININIT.INI of the 95 family deletes files only, so there a tree
// folder remains and the run says so.
struct RestartCase {
    const char* name;
    const char* version;
    const char* command;  // on the held folder
    bool folderGoes;      // after the restart
    bool incomplete;      // the last message names the folder
};

const RestartCase kRestartCases[] = {
    {"TreeUnderNt", "", "FILEKILLFOLDER \"@A\\Held\"", true, false},
    {"FileUnderWin98", "win98", "FILEKILLFILE \"@A\\Held\" held.txt", false, false},
    {"TreeUnderWin98", "win98", "FILEKILLFOLDER \"@A\\Held\"", false, true},
    // The guard drops the backslash; the account compares what it made.
    {"TreeWithTrailingBackslashUnderNt", "", "FILEKILLFOLDER \"@A\\Held\\\"", true, false},
};

class UiRunEndingRestart : public UiRunEnding, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(UiRunEndingRestart, HeldFileCancelledGoesAtTheRestart) {
    const RestartCase& row = GetParam();
    ToolVersion version(row.version);
    MakeFile("inst\\Tavik\\keep.txt");
    MakeFile("inst\\Held\\held.txt");
    MakeFile("inst\\Held\\Sub\\other.txt");
    MakeFile("inst\\Other\\other.txt");
    SetCandidate(OutputPath, Inst("Shared"));
    // Lines another installer left, a comment and a bare line among
    // them: the tool's own lines join them, and they stay in place.
    char seed[MAX_PATH] = {};
    GetShortPathNameA(MakeFile("inst\\Seed\\seed.txt").c_str(), seed, MAX_PATH);
    const std::string seedText = std::string("[rename]\r\n; queued by another installer\r\nNUL=") + seed +
                                 "\r\nKEEPTHISLINE\r\n";
    WriteWininit(seedText);
    WriteScript(std::string("-Base\nX\n-Held\n") + row.command + "\n");
    const Snapshot before = Machine();
    HeldFile held(Inst("Held\\held.txt"));
    ASSERT_TRUE(held.Held());

    DialogRun run(WorkFolder(), CleanAllChoice());
    robot::ToolProcess& tool = run.tool;
    CancelRetryThenExpect(run, row.incomplete ? std::string(kIncomplete) + kItemsHead + Inst("HELD") + "\n" + kAdvice
                                               : std::string(kDone));
    EXPECT_EQ(DWORD(row.incomplete ? ovrin::exitcode::kIncomplete : ovrin::exitcode::kRestartNeeded), tool.WaitForExit());
    EXPECT_TRUE(FileExists(Inst("Held\\held.txt"))) << "the file stays until the restart";
    EXPECT_EQ(seedText, ReadWininit().substr(0, seedText.size())) << "the lines that were there stay";

    held.Release();
    ASSERT_TRUE(RestartWine());
    EXPECT_FALSE(FileExists(Inst("Held\\held.txt")));
    EXPECT_FALSE(FileExists(Inst("Seed\\seed.txt"))) << "the line queued before stayed";
    EXPECT_EQ(row.folderGoes, !FileExists(Inst("Held")));
    const bool tree = std::string(row.command).find("FILEKILLFOLDER") == 0;
    EXPECT_EQ(!tree, FileExists(Inst("Held\\Sub\\other.txt"))) << "a file command takes its file alone";
    const Snapshot after = Machine();
    EXPECT_EQ(Without(Without(before, "\\Held"), "\\Seed\\"), Without(Without(after, "\\Held"), "\\Seed\\"))
        << "changed:\n" << ovrin::test::Difference(before, after);
}

INSTANTIATE_TEST_SUITE_P(Versions, UiRunEndingRestart, ::testing::ValuesIn(kRestartCases), RowName());

// A link inside the tree that cannot be removed (Wine removes no Unix
// link) is never handed to the restart; the folder that holds it stays at
// the restart too, so both are named, while the held file still goes.
TEST_F(UiRunEnding, TreeFolderHoldingWhatTheRestartLeavesIsNamed) {
    MakeFile("inst\\Tavik\\keep.txt");
    MakeFile("inst\\Held\\held.txt");
    MakeFile("outside\\target.txt");
    SetCandidate(OutputPath, Inst("Shared"));
    const std::string link = Inst("Held\\link");
    ASSERT_TRUE(ovrin::test::MakeUnixLink(ovrin::test::UnixPath(Root() + "\\outside"),
                                          ovrin::test::UnixPath(Inst("Held")) + "/link", link));
    WriteScript("-Base\nX\n-Held\nFILEKILLFOLDER \"@A\\Held\"\n");
    HeldFile held(Inst("Held\\held.txt"));
    ASSERT_TRUE(held.Held());

    DialogRun run(WorkFolder(), CleanAllChoice());
    robot::ToolProcess& tool = run.tool;
    robot::Answer(run.Confirm(false), IDCANCEL);
    ExpectLastMessage(robot::WaitForMessageBox(tool.Id()),
                      std::string(kIncomplete) + kItemsHead + Inst("HELD\\link") + "\n" + Inst("HELD") + "\n" + kAdvice);
    robot::Answer(robot::WaitForMessageBox(tool.Id()), IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, tool.WaitForExit());
    held.Release();
    ASSERT_TRUE(RestartWine());
    EXPECT_FALSE(FileExists(Inst("Held\\held.txt")));
    EXPECT_TRUE(FileExists(Root() + "\\outside\\target.txt"));
    ovrin::test::RemoveUnixLink(ovrin::test::UnixPath(Inst("Held")) + "/link", link);
}

// Both families' queues of deletions at the restart, as they stand.
std::string RestartQueues() {
    std::string queues;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_READ,
                      &key) == ERROR_SUCCESS) {
        char data[65536] = {};
        DWORD size = sizeof data;
        if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                             &size) == ERROR_SUCCESS) {
            queues.assign(data, size);
        }
        RegCloseKey(key);
    }
    return queues + "|" + ReadWininit();
}

// The swap: while the retry prompt for a held file in Tavik\a waits,
// another program renames Tavik away and puts a link to the user's own
// folder in its place; the user answers Cancel. The tool stops in the
// folders whose path now leads elsewhere and names them, and hands nothing
// to the restart through the link. The 95 family, without folder
// identities, tells the swap by the link on the way.
TEST_F(UiRunEnding, FolderSwappedWhileThePromptWaitsIsNamedAndNeverDeletedThrough) {
    for (const char* windows : {"", "win98"}) {
        SCOPED_TRACE(windows);
        TearDown();
        SetUp();
        ToolVersion version(windows);
        const std::string pending = RestartQueues();
        MakeFile("inst\\Tavik\\a\\held.txt");
        MakeFile("inst\\Tavik\\top.txt");
        MakeFile("Important\\a\\held.txt");
        MakeFile("Important\\top.txt");
        SetCandidate(OutputPath, Inst("Shared"));
        WriteScript("-Base\nX\n-Tavik\nFILEKILLFOLDER \"@A\\Tavik\"\n");
        HeldFile held(Inst("Tavik\\a\\held.txt"));
        ASSERT_TRUE(held.Held());

        DialogRun run(WorkFolder(), CleanAllChoice());
        robot::MessageBoxSeen retry = run.Confirm(false);
        ASSERT_NE(nullptr, retry.hwnd);
        ASSERT_TRUE(ovrin::test::MoveUnixPath(Inst("Tavik"), Inst("Tavik.old")));
        ASSERT_TRUE(ovrin::test::MakeUnixLink(ovrin::test::UnixPath(Root() + "\\Important"),
                                              ovrin::test::UnixPath(Inst("Tavik")), Inst("Tavik")));
        const Snapshot before = Machine();
        robot::Answer(retry, IDCANCEL);

        ExpectLastMessage(run.NextBox(), std::string(kIncomplete) + kItemsHead + Inst("TAVIK\\a") + "\n" +
                                             Inst("TAVIK") + "\n" + kAdvice);
        run.Answer(IDOK);
        EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, run.tool.WaitForExit());
        EXPECT_EQ(before, Machine()) << "changed:\n" << ovrin::test::Difference(before, Machine());
        EXPECT_EQ(pending, RestartQueues()) << "the restart was handed a path";
        EXPECT_TRUE(FileExists(Inst("Tavik.old\\a\\held.txt")));
        held.Release();
        ovrin::test::RemoveUnixLink(ovrin::test::UnixPath(Inst("Tavik")), Inst("Tavik"));
    }
}

// On the NT family a user without administrator rights may read a machine
// key but not change it: its value stays, and the last message names it.
// The reference allows a leading backslash: the account looks where the
// guard looked, at the key without it.
struct SpellingCase {
    const char* name;
    const char* spelling;  // "%s" stands for the key's path
};

const SpellingCase kSpellings[] = {{"AsItIs", "%s"}, {"BetweenBackslashes", "\\%s\\"}};

class UiRunEndingLockedKey : public UiRunEnding, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(UiRunEndingLockedKey, IsNamedAndTheRunEndsIncomplete) {
    const char* spelling = GetParam().spelling;
    const std::string locked = MakeRegistryKey("UiRunEnding-Locked");
    const std::string open = MakeRegistryKey("UiRunEnding-Open");
    LockWithValue(locked);
    std::string named = spelling;
    named.replace(named.find("%s"), 2, locked);
    WriteScript("-Base\nX\n-Alpha\nREGKILLVALUE HKEY_LOCAL_MACHINE \"" + named +
                "\" InstallDir\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + open + "\"\n");

    DialogRun run(WorkFolder(), CleanAllChoice());
    robot::ToolProcess& tool = run.tool;
    const robot::MessageBoxSeen last = run.Confirm(true);
    SetKeySecurity(locked, WRITE_DAC, "D:(A;;KA;;;WD)");  // so that the fixture can remove it
    ExpectLastMessage(last, std::string(kIncomplete) + kItemsHead + "HKEY_LOCAL_MACHINE\\" + Upper(locked) +
                                " [INSTALLDIR]\n" + kAdvice);
    robot::Answer(last, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, tool.WaitForExit());
    HKEY key = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, open.c_str(), 0, KEY_READ, &key)) << "the other went";
    if (key != nullptr) RegCloseKey(key);
}

INSTANTIATE_TEST_SUITE_P(Spellings, UiRunEndingLockedKey, ::testing::ValuesIn(kSpellings), RowName());

// AUTOSTART with no install folder: every command under @A could not run,
// and the last message says why, though nothing else remains.
TEST_F(UiRunEnding, AutostartWithoutInstallFolderSaysItsFilesWereNotLookedFor) {
    const std::string key = MakeRegistryKey("UiRunEnding-Alpha");
    WriteScript("AUTOSTART\n-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key +
                "\"\n");
    robot::ToolProcess tool(WorkFolder());
    robot::Answer(robot::WaitForMessageBox(tool.Id()), IDYES);  // the confirmation
    const robot::MessageBoxSeen last = robot::WaitForMessageBox(tool.Id());
    ExpectLastMessage(last, std::string(kIncomplete) + kNoFolderLine + kAdvice);
    robot::Answer(last, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, tool.WaitForExit());
}

// More than ten items: ten by name, then how many more.
TEST_F(UiRunEnding, TenItemsAreNamedAndTheRestCounted) {
    std::string script = "-Base\nX\n-Alpha\n";
    std::string names;
    for (int i = 0; i < 12; ++i) {
        const std::string locked = MakeRegistryKey("Locked" + std::to_string(i));
        LockWithValue(locked);
        script += "REGKILLVALUE HKEY_LOCAL_MACHINE \"" + locked + "\" InstallDir\n";
        if (i < 10) names += "HKEY_LOCAL_MACHINE\\" + Upper(locked) + " [INSTALLDIR]\n";
    }
    WriteScript(script);
    DialogRun run(WorkFolder(), CleanAllChoice());
    robot::ToolProcess& tool = run.tool;
    const robot::MessageBoxSeen last = run.Confirm(true);
    for (int i = 0; i < 12; ++i) {
        SetKeySecurity("SOFTWARE\\OvrinUiTest\\Locked" + std::to_string(i), WRITE_DAC, "D:(A;;KA;;;WD)");
    }
    ExpectLastMessage(last, std::string(kIncomplete) + kItemsHead + names + "... and 2 more.\n" + kAdvice);
    robot::Answer(last, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, tool.WaitForExit());
}

// No to message 105, then Exit: the last run was declined.
TEST_F(UiRunEnding, DeclinedWarningThenExitEndsWith1602) {
    WriteScript("-Base\nX\n-Alpha\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + MakeRegistryKey("UiRunEnding-A") + "\"\n");
    DialogRun run(WorkFolder());
    ASSERT_NE(nullptr, run.dialog.hwnd);
    run.Clean(CleanAllChoice());
    robot::MessageBoxSeen warning = run.NextBox();
    ASSERT_EQ(kNoInstallFolder, warning.text);
    robot::Answer(warning, IDNO);
    EXPECT_TRUE(robot::WaitUntilGone(run.progress));
    Exit(run.tool, run.dialog, ovrin::exitcode::kDeclined);
}

// A line too long to read holds back the commands after it in its section:
// each is named by section and line, and the run is incomplete.
TEST_F(UiRunEnding, CommandsHeldBackByACutLineAreNamed) {
    const std::string gone = MakeRegistryKey("UiRunEnding-Gone");
    const std::string held = MakeRegistryKey("UiRunEnding-Held");
    WriteScript("-Base\nX\n-Alpha\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + gone + "\"\nFILEKILLFILE \"@A\" " +
                std::string(1100, 'x') + "\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + held + "\"\n");
    DialogRun run(WorkFolder(), CleanAllChoice());
    robot::ToolProcess& tool = run.tool;
    const robot::MessageBoxSeen last = run.Confirm(true);
    const std::string heldText = " not run (a script line is too long)\n";
    ExpectLastMessage(last, std::string(kIncomplete) + kItemsHead + "Section Alpha, line 5:" + heldText +
                                "Section Alpha, line 6:" + heldText + kAdvice);
    robot::Answer(last, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, tool.WaitForExit());
    HKEY key = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, gone.c_str(), 0, KEY_READ, &key)) << "ran";
    if (key != nullptr) RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, held.c_str(), 0, KEY_READ, &key)) << "held back";
    RegCloseKey(key);
}

// REGKILLDRIVER sees every subkey of a device class: one that also holds a
// list value of 3,000 bytes (listed before the compared value), one with a
// name of 255 characters and those after it.
TEST_F(UiRunEnding, DriverSubkeysBehindLargeValuesAndLongNamesGo) {
    const std::string classKey = MakeRegistryKey("UiRunEnding-Class");
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, classKey.c_str(), 0, KEY_ALL_ACCESS, &key));
    const std::string longName(255, 'L');
    const std::string list = std::string(3000, 'c') + std::string(2, '\0');
    const struct {
        std::string name;
        const char* description;
        bool withList;
    } subkeys[] = {{"0000", "Tavik Device", true}, {longName, "TAVIK DEVICE", false},
                   {"Z001", "Tavik Device", false}, {"Z002", "Other Device", false}};
    for (const auto& subkey : subkeys) {
        HKEY made = nullptr;
        RegCreateKeyExA(key, subkey.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr);
        if (subkey.withList) {
            RegSetValueExA(made, "CoInstallers32", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(list.data()),
                           static_cast<DWORD>(list.size()));
        }
        RegSetValueExA(made, "DriverDesc", 0, REG_SZ, reinterpret_cast<const BYTE*>(subkey.description),
                       static_cast<DWORD>(strlen(subkey.description) + 1));
        RegCloseKey(made);
    }
    WriteScript("-Base\nX\n-Alpha\nREGKILLDRIVER HKEY_LOCAL_MACHINE \"" + classKey + "\" DriverDesc \"Tavik Device\"\n");

    DialogRun run(WorkFolder(), CleanAllChoice());
    robot::ToolProcess& tool = run.tool;
    const robot::MessageBoxSeen last = run.Confirm(true);
    ExpectLastMessage(last, kDone);
    robot::Answer(last, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, tool.WaitForExit());
    for (const auto& subkey : subkeys) {
        HKEY opened = nullptr;
        const bool stays = RegOpenKeyExA(key, subkey.name.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS;
        if (opened != nullptr) RegCloseKey(opened);
        EXPECT_EQ(subkey.name == "Z002", stays) << subkey.name.substr(0, 8);
    }
    RegCloseKey(key);
}

// FILEKILLFOLDERE on a folder that holds only a tree the restart removes:
// the NT family removes the folder after it; the 95 family removes no
// folder at the restart, and the run says that it remains. A read-only
// file that FILEKILLFILE names goes at once.
struct EmptiedCase {
    const char* name;
    const char* version;
    bool folderGoes;  // after the restart
};

const EmptiedCase kEmptiedCases[] = {
    {"UnderNt", "", true},
    {"UnderWin98", "win98", false},
};

class UiRunEndingEmptied : public UiRunEnding, public ::testing::WithParamInterface<EmptiedCase> {};

TEST_P(UiRunEndingEmptied, FolderEmptiedByTheRestartGoesAfterIt) {
    const EmptiedCase& row = GetParam();
    ToolVersion version(row.version);
    MakeFile("inst\\Tavik\\keep.txt");
    MakeFile("inst\\Held\\Tree\\held.txt");
    MakeFile("inst\\Held\\Tree\\Sub\\other.txt");
    const std::string readOnly = MakeFile("inst\\Held\\ro.txt");
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    SetCandidate(OutputPath, Inst("Shared"));
    WriteScript("-Base\nX\n-Held\nFILEKILLFILE \"@A\\Held\" ro.txt\nFILEKILLFOLDER \"@A\\Held\\Tree\"\n"
                "FILEKILLFOLDERE \"@A\\Held\"\n");
    HeldFile held(Inst("Held\\Tree\\held.txt"));
    ASSERT_TRUE(held.Held());

    DialogRun run(WorkFolder(), CleanAllChoice());
    robot::ToolProcess& tool = run.tool;
    CancelRetryThenExpect(run, row.folderGoes ? std::string(kDone)
        : std::string(kIncomplete) + kItemsHead + Upper(Inst("Held")) + "\n" + Inst("HELD\\TREE") + "\n" + kAdvice);
    EXPECT_EQ(DWORD(row.folderGoes ? ovrin::exitcode::kRestartNeeded : ovrin::exitcode::kIncomplete), tool.WaitForExit());
    EXPECT_FALSE(FileExists(readOnly));

    held.Release();
    ASSERT_TRUE(RestartWine());
    EXPECT_FALSE(FileExists(Inst("Held\\Tree\\held.txt")));
    EXPECT_EQ(row.folderGoes, !FileExists(Inst("Held")));
    EXPECT_TRUE(FileExists(Inst("Tavik\\keep.txt")));
}

INSTANTIATE_TEST_SUITE_P(Versions, UiRunEndingEmptied, ::testing::ValuesIn(kEmptiedCases), RowName());

}  // namespace
}  // namespace uitest
