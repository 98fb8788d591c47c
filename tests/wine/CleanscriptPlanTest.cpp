// cleanscript.exe under Wine: plan against prepared files and keys, with a
// snapshot of the machine proving that it changed nothing, and check going
// through the C runtime's real text mode.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <sstream>
#include <vector>

#include "actions/MachineActions.h"
#include "actions/RegistryActions.h"
#include "discovery/StartupProbes.h"
#include "script/CleanupScript.h"
#include "script/SystemFoldersWin32.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/RegistryLinkKeys.h"
#include "tests/wine/RegistryTestKey.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"
#include "tests/wine/TestText.h"

namespace ovrin::test {
namespace {

// exitCode starts at 0xDEADBEEF and keeps that value when the program cannot be started, so a
// comparison with the codes the tests expect, 0, 1 or 2, fails instead of passing on a leftover
// zero.
struct ProgramRun {
    DWORD exitCode = 0xDEADBEEF;
    std::string out;
    std::string err;
};

// TRUE in the attributes makes the handle inheritable; the child receives it because of that and
// of the TRUE given to CreateProcessA, and needs both. CREATE_ALWAYS empties a file left by an
// earlier run. The caller owns the handle and closes it.
HANDLE InheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
}

// Runs cleanscript.exe with `arguments`, its outputs caught in files of `folder`.
ProgramRun RunCleanscript(const std::string& arguments, const ScratchFolder& folder) {
    ProgramRun run;
    HANDLE out = InheritableFile(folder / "stdout.txt");
    HANDLE err = InheritableFile(folder / "stderr.txt");
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // With STARTF_USESTDHANDLES the child takes all three standard handles from here, so its input
    // has to be named as well; it shares the test program's own.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    std::string line = "\"" + BinFolder() + "\\cleanscript.exe\" " + arguments;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        // A run that outlasts the 60000 ms leaves STILL_ACTIVE, 259, in exitCode. No test expects
        // that code, so a stuck program fails the test instead of hanging it.
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    // The parent's own write handles are closed before the files are read. DeleteFileA below needs
    // this too, because the files were opened without delete sharing and cannot go while such a
    // handle is open.
    CloseHandle(out);
    CloseHandle(err);
    run.out = ReadBytes(folder / "stdout.txt");
    run.err = ReadBytes(folder / "stderr.txt");
    // Both files go before the function returns. A snapshot taken after the run covers the drive,
    // so on C: they would show up as additions the program never made to the machine.
    DeleteFileA((folder / "stdout.txt").c_str());
    DeleteFileA((folder / "stderr.txt").c_str());
    return run;
}

// The whole drive and the whole registry of the prefix.
Snapshot MachineNow() {
    Snapshot snapshot;
    SnapshotFiles("C:", snapshot);
    // HKEY_USERS holds the loaded hives of the users, so the current user's keys, and the test key
    // among them, are covered without a walk of HKEY_CURRENT_USER.
    SnapshotRegistry(HKEY_USERS, "", "HKU", snapshot);
    SnapshotRegistry(HKEY_LOCAL_MACHINE, "", "HKLM", snapshot);
    return snapshot;
}

// Gives each test an install tree, a script and a registry key of its own. SetUp fills them, and
// Expected spells out what plan must print for exactly that content, so a change to a file size, a
// key or a script line in one has to be carried over to the other.
class CleanscriptPlan : public ::testing::Test {
protected:
    void SetUp() override {
        // CreateDirectoryA makes one level at a time, so each parent comes before its children.
        CreateDirectoryA(install.c_str(), nullptr);
        CreateDirectoryA((install + "\\Tavik").c_str(), nullptr);
        CreateDirectoryA((install + "\\Tavik\\bin").c_str(), nullptr);
        CreateDirectoryA((install + "\\Shared").c_str(), nullptr);
        WriteBytes(install + "\\Tavik\\readme.txt", "12345");
        WriteBytes(install + "\\Tavik\\bin\\t.dll", "abc");
        WriteBytes(install + "\\Shared\\s.dat", "xy");
        key.Build({"Tavik\\A\\B", "Tavik=Name", "Tavik\\A=X"});
        // The length is given because the data holds nulls: a, b and B with a null each, and the
        // null that closes the list, are 7 bytes. Entries match without regard to case, so
        // REGKILLMULTI with b takes 2 of the 3.
        key.SetValue("", "List", REG_MULTI_SZ, std::string("a\0b\0B\0\0", 7));
        const std::string k = key.Path();
        WriteBytes(script, "FILEKILLFOLDERE @A\\Nothing\r\n"
                           "-Tavik\r\n"
                           "FILEKILLFOLDER @A\\Tavik\r\n"
                           "FILEKILLFILE @A\\Tavik readme.txt\r\n"
                           "REGKILLKEY HKEY_CURRENT_USER " + k + "\\Tavik\r\n"
                           "REGKILLVALUE HKEY_CURRENT_USER " + k + " Gone\r\n"
                           "REGKILLMULTI HKEY_CURRENT_USER " + k + " List b\r\n"
                           "SC SC_Shared\r\n"
                           "-SC_Shared\r\n"
                           "FILEKILLFOLDER @A\\Shared\r\n"
                           "-Pakrit\r\n"
                           "FILEKILLFOLDER @A\\Pakrit\r\n"
                           "FILERENAME @A\\Tavik readme.txt old.txt\r\n"
                           "FILEKILLFOLDERE @A\\Shared\r\n"
                           "REGKILLKEYE HKEY_CURRENT_USER " + k + "\\Tavik\r\n"
                           "REGKILLDRIVER HKEY_CURRENT_USER " + k + "\\Tavik X x\r\n"
                           "REGSETVALUE HKEY_CURRENT_USER " + k + " Flag 1\r\n"
                           "UNREG @A\\Tavik\\bin\\t.dll\r\n"
                           "UNINSTALL @A\\Tavik\\bin\\t.dll\r\n"
                           "REGKILLKEYE HKEY_LOCAL_MACHINE Software\\\r\n"
                           "REGSETVALUE HKEY_CURRENT_USER \"\\\\\" Flag 1\r\n"
                           "UNINSTALL PakDrv.dll\r\n");
    }

    // The text is written with placeholders that the last two statements fill in: {S} is the
    // script's path, {K} the test key in capitals, {F} the install folder as spelled and {FU} the
    // same in capitals. Script tokens come out in capitals while the folder put in for @A mostly
    // keeps its case, hence {F}\TAVIK.
    std::string Expected(const char* installLine) const {
        const std::string text = std::string("Plan for {S} on this machine; nothing is changed.\n") + installLine +
            "\n"
            "Section 1 'Tavik' (line 2): offered (1 registry trace, 2 file traces)\n"
            "    line 3: FILEKILLFOLDER @A\\TAVIK\n"
            "        deletes folder {F}\\TAVIK with 2 files, 1 folder, 8 bytes\n"
            "    line 4: FILEKILLFILE @A\\TAVIK README.TXT\n"
            "        deletes file {F}\\TAVIK\\README.TXT (5 bytes)\n"
            "    line 5: REGKILLKEY HKEY_CURRENT_USER {K}\\TAVIK\n"
            "        deletes key HKEY_CURRENT_USER\\{K}\\TAVIK with 2 subkeys, 2 values\n"
            "    line 6: REGKILLVALUE HKEY_CURRENT_USER {K} GONE\n"
            "        nothing to delete: no value HKEY_CURRENT_USER\\{K} [GONE]\n"
            "    line 7: REGKILLMULTI HKEY_CURRENT_USER {K} LIST B\n"
            "        removes 2 of 3 entries from list value HKEY_CURRENT_USER\\{K} [LIST]\n"
            "    line 8: SC SC_SHARED\n"
            "        reference count of 'SC_Shared' 1 -> 0: runs it now\n"
            "    line 10: [SC_Shared] FILEKILLFOLDER @A\\SHARED\n"
            "        deletes folder {F}\\SHARED with 1 file, 0 folders, 2 bytes\n"
            "\n"
            "Section 2 'SC_Shared' (line 9): shared, reference count 1 after the probes; it runs when that "
            "count falls to 0, or with Clean All\n"
            "    line 10: FILEKILLFOLDER @A\\SHARED\n"
            "        deletes folder {F}\\SHARED with 1 file, 0 folders, 2 bytes\n"
            "\n"
            "Section 3 'Pakrit' (line 11): offered (0 registry traces, 1 file trace)\n"
            "    line 12: FILEKILLFOLDER @A\\PAKRIT\n"
            "        nothing to delete: no folder {F}\\PAKRIT\n"
            "    line 13: FILERENAME @A\\TAVIK README.TXT OLD.TXT\n"
            "        renames {F}\\TAVIK\\README.TXT (5 bytes) to OLD.TXT\n"
            "    line 14: FILEKILLFOLDERE @A\\SHARED\n"
            "        leaves folder {FU}\\SHARED in place: it holds 1 file, 0 folders, 2 bytes\n"
            "    line 15: REGKILLKEYE HKEY_CURRENT_USER {K}\\TAVIK\n"
            "        keeps 2 keys of HKEY_CURRENT_USER\\{K}\\TAVIK (2 subkeys, 2 values) that hold values, and the "
            "keys above them: ., A; deletes every other key in it\n"
            "    line 16: REGKILLDRIVER HKEY_CURRENT_USER {K}\\TAVIK X X\n"
            "        deletes key HKEY_CURRENT_USER\\{K}\\TAVIK\\A with 1 subkey, 1 value\n"
            "    line 17: REGSETVALUE HKEY_CURRENT_USER {K} FLAG 1\n"
            "        sets value HKEY_CURRENT_USER\\{K} [FLAG] to 1\n"
            "    line 18: UNREG @A\\TAVIK\\BIN\\T.DLL\n"
            "        unregisters the COM server {F}\\TAVIK\\BIN\\T.DLL (regsvr32 /u /s)\n"
            "    line 19: UNINSTALL @A\\TAVIK\\BIN\\T.DLL\n"
            "        calls RemoveDevice of the driver library {F}\\TAVIK\\BIN\\T.DLL\n"
            "    line 20: REGKILLKEYE HKEY_LOCAL_MACHINE SOFTWARE\\\n"
            "        refused: HKEY_LOCAL_MACHINE\\SOFTWARE is a protected registry key, or one that holds a "
            "protected key\n"
            "    line 21: REGSETVALUE HKEY_CURRENT_USER \\\\ FLAG 1\n"
            "        refused: the key path names the root key itself, HKEY_CURRENT_USER\n"
            "    line 22: UNINSTALL PAKDRV.DLL\n"
            "        refused: 'PAKDRV.DLL': a relative path; a component is loaded or run only by its absolute, "
            "plain path\n";
        const std::string withFolders = Replaced(Replaced(text, "{FU}", Upper(install)), "{F}", install);
        return Replaced(Replaced(withFolders, "{S}", script), "{K}", Upper(key.Path()));
    }

    // The order of these members matters: install and script are initialised from folder, so it
    // has to be declared before them.
    ScratchFolder folder{"CleanscriptPlan"};
    std::string install = folder / "Ovrin";
    std::string script = folder / "plan.cfg";
    // Path() is relative to HKEY_CURRENT_USER: the scripts write that root and a blank before it,
    // and the tests open it below that root.
    TestRegistryKey key{"CleanscriptPlan"};
};

// The install folder is given on the command line, so plan need not find it through the registry,
// and the first output line says so. The two snapshots stand close around the run, which keeps the
// fixture's own set-up out of the comparison.
TEST_F(CleanscriptPlan, GivenFolderListsWhatRemovalWouldTakeAndChangesNothing) {
    const Snapshot before = MachineNow();
    // The paths stand on the command line without quotes, so they have to be free of blanks.
    const ProgramRun run = RunCleanscript("plan " + script + " --install-folder " + install, folder);
    const Snapshot after = MachineNow();
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Replaced(run.out, "\r\n", "\n"),
              Expected(("Install folder (given): " + install + " (2 of 9 product subfolders)\n").c_str()));
    // Difference gives the lines of its first argument that the second lacks, so both directions
    // are needed: this one catches what vanished, the next what was added.
    EXPECT_EQ(Difference(before, after), "");
    EXPECT_EQ(Difference(after, before), "");
}

// A file another program holds open is named under the tree and the file
// command that would remove it; the sharing test changes nothing.
TEST_F(CleanscriptPlan, FilesHeldOpenNowAreNamedAsWaitingForTheRestart) {
    // A share mode of 0 makes another attempt to open the file for its data fail with a sharing
    // violation until the handle is closed. Read access is enough for that and leaves the file as
    // it was.
    HANDLE held = CreateFileA((install + "\\Tavik\\readme.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Snapshot before = MachineNow();
    const ProgramRun run = RunCleanscript("plan " + script + " --install-folder " + install, folder);
    const Snapshot after = MachineNow();
    // The handle has to stay open through the run, or plan would find nothing held. It closes
    // before the checks, so a failing one cannot leave the file locked while the fixture cleans
    // up.
    CloseHandle(held);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const std::string tail = " goes at the restart unless it is closed first\n";
    std::string expected =
        Expected(("Install folder (given): " + install + " (2 of 9 product subfolders)\n").c_str());
    for (const std::string& after : {"with 2 files, 1 folder, 8 bytes\n", "README.TXT (5 bytes)\n"}) {
        // The entry beginning with w is the folder's. There the file was found by walking the tree
        // and keeps its spelling on disk, readme.txt; for the file command the name comes from the
        // script's token, in capitals.
        const std::string held = after[0] == 'w' ? install + "\\TAVIK\\readme.txt" : install + "\\TAVIK\\README.TXT";
        const std::size_t at = expected.find(after) + after.size();
        expected.insert(at, "        held open by another program now: " + held + tail);
    }
    EXPECT_EQ(Replaced(run.out, "\r\n", "\n"), expected);
    EXPECT_EQ(Difference(before, after), "");
    EXPECT_EQ(Difference(after, before), "");
}

// Commands the tool's guard refuses show as refused, with its reason,
// instead of what they would remove.
TEST_F(CleanscriptPlan, RefusedFileCommandsSayWhy) {
    const std::string refused = folder / "refused.cfg";
    // Eight commands, each written to meet one reason of the list below and in the same order. "@A
    // Tavik" is refused because SetUp made a folder of that name, and the last command because its
    // new name holds a backslash.
    WriteBytes(refused, "FILEKILLFOLDERE @A\\Nothing\r\n-Hostile\r\n"
                        "FILEKILLFOLDER @A\\..\r\n"
                        "FILEKILLFOLDER C:\\\r\n"
                        "FILEKILLFOLDER @W\\Fonts\r\n"
                        "FILEKILLFOLDER Tavik\r\n"
                        "FILEKILLFOLDERE \\\\?\\C:\\x\r\n"
                        "FILEKILLFILE @A\\Tavik *.*\r\n"
                        "FILEKILLFILE @A Tavik\r\n"
                        "FILERENAME @A\\Tavik readme.txt ..\\old.txt\r\n");
    const ProgramRun run = RunCleanscript("plan " + refused + " --install-folder " + install, folder);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const std::string reasons[] = {"a '.' or '..' component", "a drive or share root", "a protected folder",
                                   "a relative path", "a device or namespace path", "a wildcard in the file name",
                                   "the file name names a folder", "a path separator in the file name"};
    const std::string out = Replaced(run.out, "\r\n", "\n");
    // The search goes on from the last hit, so the reasons have to appear in the order of the
    // commands. Staying on the hit is enough here because no reason occurs twice in the list.
    std::size_t at = 0;
    for (const std::string& reason : reasons) {
        const std::string line = "        refused (" + reason;
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << reason << " in\n" << out;
    }
    // A command that slipped past the guard would be announced with one of these verbs. Their
    // absence shows that no command is both refused and listed as acting.
    EXPECT_EQ(out.find("deletes"), std::string::npos) << out;
    EXPECT_EQ(out.find("renames"), std::string::npos) << out;
}

// The system's own set as the plan tells it: what check passes is refused
// on the machine for the same reason the tool refuses it.
TEST_F(CleanscriptPlan, TheSystemsOwnSetIsRefused) {
    const std::string own = folder / "own.cfg";
    WriteBytes(own, "FILEKILLFOLDERE @A\\Nothing\r\n-System\r\n"
                    "FILEKILLFOLDER @W\\winsxs\\manifests\r\n"
                    "FILEKILLFILE @W win.ini\r\n"
                    "FILERENAME @W\\system32 kernel32.dll kernel33.dll\r\n"
                    "REGKILLKEY HKEY_LOCAL_MACHINE SOFTWARE\\Microsoft\\OLE\r\n"
                    "REGKILLVALUE HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\"
                    "Environment\" PATH\r\n");
    const ProgramRun run = RunCleanscript("plan " + own + " --install-folder " + install, folder);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const std::string reasons[] = {"refused (a protected folder", "refused (a file of the system's own",
                                   "refused (a file of the system's own", "a protected registry key",
                                   "a value of the system's own"};
    const std::string out = Replaced(run.out, "\r\n", "\n");
    std::size_t at = 0;
    for (const std::string& reason : reasons) {
        at = out.find(reason, at);
        ASSERT_NE(at, std::string::npos) << reason << " in\n" << out;
        // Steps past the hit because the reason for win.ini and for kernel32.dll is the same text;
        // without this, one refusal would satisfy both entries.
        ++at;
    }
    EXPECT_EQ(out.find("deletes"), std::string::npos) << out;
    EXPECT_EQ(out.find("renames"), std::string::npos) << out;
}

// Links the plan can see on this machine: a folder link on a file
// command's way and on a component's, a Unix file link that lists as a
// file, a folder that is itself a link, and a registry link on a value
// command's way.
TEST_F(CleanscriptPlan, LinksOnTheWaySayWhat) {
    // Outside lies beside the install folder, not in it, so a path below @A reaches doc.txt
    // through a link alone.
    const std::string outside = folder / "Outside";
    CreateDirectoryA(outside.c_str(), nullptr);
    WriteBytes(outside + "\\doc.txt", "doc");
    const std::string docs = install + "\\Tavik\\docs";
    const std::string manual = install + "\\Tavik\\manual.pdf";
    ASSERT_TRUE(MakeUnixLink(UnixPath(outside), UnixPath(docs), docs));
    ASSERT_TRUE(MakeUnixLink(UnixPath(outside + "\\doc.txt"), UnixPath(manual), manual));
    HKEY scratch = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key.Path().c_str(), 0, KEY_ALL_ACCESS, &scratch), ERROR_SUCCESS);
    // HKEY_LOCAL_MACHINE is shared by all processes of the prefix, so the process id keeps two
    // test runs from using the same key.
    const std::string target = "SOFTWARE\\OvrinPlanTarget-" + std::to_string(GetCurrentProcessId());
    HKEY made = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, (target + "\\Sub").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made,
                    nullptr);
    RegCloseKey(made);
    // The result is kept instead of asserted: where no registry link can be made, the checks of
    // the file links still run, and the test is skipped just before the one check that needs it.
    const bool linked = MakeRegistryLink(scratch, "Cfg", target, "Sub");
    RegCloseKey(scratch);
    const std::string linkScript = folder / "links.cfg";
    WriteBytes(linkScript, "FILEKILLFOLDERE @A\\Nothing\r\n-Links\r\n"
                           "FILEKILLFILE @A\\Tavik\\docs doc.txt\r\n"
                           "FILEKILLFILE @A\\Tavik manual.pdf\r\n"
                           "FILEKILLFOLDER @A\\Tavik\\docs\r\n"
                           "UNREG @A\\Tavik\\docs\\doc.txt\r\n"
                           "REGKILLVALUE HKEY_CURRENT_USER " + key.Path() + "\\Cfg Colour\r\n");
    const Snapshot before = MachineNow();
    const ProgramRun run = RunCleanscript("plan " + linkScript + " --install-folder " + install, folder);
    const Snapshot after = MachineNow();
    // The links go after the second snapshot, since their removal would count as a change, and
    // before the checks, since GTEST_SKIP returns from the test and nothing placed after it would
    // run.
    RemoveUnixLink(UnixPath(docs), docs);
    RemoveUnixLink(UnixPath(manual), manual);
    DeleteRegistryLink(HKEY_CURRENT_USER, key.Path() + "\\Cfg");
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, target.c_str());
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const std::string out = Replaced(run.out, "\r\n", "\n");
    const std::string told[] = {"refused (a link or junction on the way", "refused (the file is a link",
                                "leaves the link " + Upper(docs),
                                "refused: '" + Upper(docs) + "\\DOC.TXT': a link or junction on the way"};
    // Both sides are put in capitals because plan mixes spellings: the token \TAVIK\DOCS comes in
    // capitals, while the folder before it may keep its own case.
    for (const std::string& text : told) {
        EXPECT_NE(Upper(out).find(Upper(text)), std::string::npos) << text << "\n" << out;
    }
    EXPECT_EQ(out.find("deletes"), std::string::npos) << out;
    EXPECT_EQ(Difference(before, after), "");
    if (!linked) GTEST_SKIP() << "this Wine makes no registry links: the value command behind one is not checked";
    EXPECT_NE(out.find("refused: a registry link lies on the way"), std::string::npos) << out;
}

// Tokens are upper-cased: README.TXT onto README.TXT, or onto the file's
// own short name, is one file under two names, and the tool leaves it.
TEST_F(CleanscriptPlan, RenameOntoItselfDoesNothing) {
    WriteBytes(install + "\\Tavik\\Long Settings.ini", "kept");
    char shortPath[MAX_PATH] = {};
    // A result of 0 means the call failed. The short path is taken whole, and the text after its
    // last backslash becomes the new name in the script, so the test does not depend on how the
    // system forms short names.
    ASSERT_NE(0u, GetShortPathNameA((install + "\\Tavik\\Long Settings.ini").c_str(), shortPath, MAX_PATH));
    const std::string shortName = std::string(shortPath).substr(std::string(shortPath).rfind('\\') + 1);
    const std::string self = folder / "self.cfg";
    WriteBytes(self, "FILEKILLFOLDERE @A\\Nothing\r\n-Tavik\r\nFILERENAME @A\\Tavik readme.txt README.TXT\r\n"
                     "FILERENAME @A\\Tavik \"Long Settings.ini\" " + shortName + "\r\n");
    const ProgramRun run = RunCleanscript("plan " + self + " --install-folder " + install, folder);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const std::string out = Replaced(run.out, "\r\n", "\n");
    EXPECT_NE(out.find("does nothing: README.TXT and README.TXT name the same file"), std::string::npos) << out;
    EXPECT_NE(out.find("does nothing: LONG SETTINGS.INI and " + Upper(shortName) + " name the same file"),
              std::string::npos) << out;
    EXPECT_EQ(out.find("deletes"), std::string::npos) << out;
}

TEST_F(CleanscriptPlan, FindsTheInstallFolderAsTheToolDoes) {
    HKEY shared = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ovrin\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &shared, &disposition), ERROR_SUCCESS);
    // A key that was there already is left untouched and the test skipped: going on would
    // overwrite its OutputPath and then delete the key at the end.
    if (disposition != REG_CREATED_NEW_KEY) {
        RegCloseKey(shared);
        GTEST_SKIP() << "HKLM\\SOFTWARE\\Ovrin\\Shared belongs to someone else";
    }
    const std::string value = install + "\\Shared\\";
    // The size counts the closing null, which the data of a REG_SZ value has to include.
    RegSetValueExA(shared, "OutputPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(shared);
    // Taken after the key is written, and its partner before the key is deleted, so the test's own
    // registry work stays out of the comparison.
    const Snapshot before = MachineNow();
    const ProgramRun run = RunCleanscript("plan " + script, folder);
    const Snapshot after = MachineNow();
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ovrin\\Shared");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ovrin");  // fails, rightly, when others use it
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Replaced(run.out, "\r\n", "\n"), Expected(("Install folder: " + install + "\n").c_str()));
    EXPECT_EQ(Difference(before, after), "");
    EXPECT_EQ(Difference(after, before), "");
}

// What plan says of one command: whether something of the machine goes
// or changes ("deletes", "removes", "renames", "sets"), and what it names.
struct PlannedCommand {
    std::string heading;  // "line 3: FILEKILLFOLDER @A\TAVIK"
    // The lines below the heading, without their indent of eight blanks, so that a verb stands at
    // the very start of a line.
    std::vector<std::string> said;
    bool Changes() const {
        for (const std::string& line : said) {
            for (const char* verb : {"deletes ", "removes ", "renames ", "sets value"}) {
                // With position 0, rfind is a test of the beginning alone. "nothing to delete" and
                // "refused: ..." therefore do not count as changes, nor does a line that starts
                // with "keeps 2 keys" and has "deletes every other key" further on.
                if (line.rfind(verb, 0) == 0) return true;
            }
        }
        return false;
    }
};

// The commands of one section's removal as the plan tells them, in order.
std::vector<PlannedCommand> PlannedRemoval(const std::string& out, int section) {
    std::istringstream in(out);
    std::vector<PlannedCommand> commands;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Each section heading switches the reading on or off. The blank after the number matters:
        // without it, section 1 would also take in the lines of section 10.
        if (line.rfind("Section ", 0) == 0) inside = line.rfind("Section " + std::to_string(section) + " ", 0) == 0;
        if (!inside) continue;
        // A heading has four blanks and then the word line, a detail has eight blanks, so neither
        // test catches the other's lines. Commands of a shared section that SC runs are printed
        // inside the product's section and so join its list.
        if (line.rfind("    line ", 0) == 0) commands.push_back({line.substr(4), {}});
        else if (line.rfind("        ", 0) == 0 && !commands.empty()) commands.back().said.push_back(line.substr(8));
    }
    return commands;
}

// The tool's own run: the machine's actions, and a picture of the install
// folder, the test key and a machine-wide key (when named) around each
// command it reaches.
class WhatWent : public RunObserver {
public:
    WhatWent(const std::string& install, const std::string& key, const std::string& machineKey)
        : install_(install), key_(key), machineKey_(machineKey) {}
    // One entry for each command reported to the observer. For a skipped command ran is false and
    // both texts are empty, which reads as no change.
    struct Went {
        bool ran;
        std::string gone;   // lines the command took away
        std::string added;  // lines it left that were not there before
    };
    std::vector<Went> commands;

    // There is a single stored picture, which AfterCommand compares with the machine as it is
    // then.
    void BeforeCommand(const CommandEvent&) override { before_ = Now(); }
    void AfterCommand(const CommandEvent&) override {
        const Snapshot after = Now();
        commands.push_back({true, Difference(before_, after), Difference(after, before_)});
    }
    // A skipped command still takes a place in the list, so that entry c here and entry c of the
    // plan remain the same command.
    void SkippedCommand(const CommandEvent&, CommandSkip) override { commands.push_back({false, "", ""}); }

private:
    // Pictures just the places the compared scripts work on. A change made anywhere else does not
    // show, so a script that reaches a key in HKEY_LOCAL_MACHINE needs that key passed in as
    // machineKey.
    Snapshot Now() const {
        Snapshot snapshot;
        SnapshotFiles(install_, snapshot);
        SnapshotRegistry(HKEY_CURRENT_USER, key_, "K", snapshot);
        if (!machineKey_.empty()) SnapshotRegistry(HKEY_LOCAL_MACHINE, machineKey_, "M", snapshot);
        return snapshot;
    }
    std::string install_;
    std::string key_;
    std::string machineKey_;
    Snapshot before_;
};

// plan and then the tool on the same machine: command by command, what
// plan said would go or change is what went or changed, and where plan
// said nothing would, nothing did. The first product's `commands` touch
// each thing once, so that what the machine held before the removal is
// what each command finds. Returns how many commands changed something,
// and what plan said in `said` when asked.
int ComparePlanWithTool(const std::string& script, const std::string& install, const std::string& key,
                        const std::string& machineKey, std::size_t commands, const ScratchFolder& folder,
                        std::string* said = nullptr) {
    // plan has to run first: the tool below really removes things, and afterwards plan would
    // describe a different machine.
    const ProgramRun plan = RunCleanscript("plan " + script + " --install-folder " + install, folder);
    EXPECT_EQ(plan.exitCode, 0u) << plan.err;
    const std::string out = Replaced(plan.out, "\r\n", "\n");
    if (said != nullptr) *said = out;
    const std::vector<PlannedCommand> planned = PlannedRemoval(out, 1);
    EXPECT_EQ(planned.size(), commands) << out;

    // From here the same script runs in this process with the real actions. The steps build on
    // each other: the text is parsed and the two folders set, then the registry probes are filled,
    // and ListProducts takes those probes together with the install folder before a section can
    // run.
    CleanupScript tool(MachineActions());
    tool.ParseText(ReadBytes(script));
    tool.windowsFolder = WindowsFolder();
    tool.programsFolder = ProgramsFolder();
    StartupProbes probes;
    ProbeRegistryTraces(tool, probes);
    ListProducts(tool, install, probes);
    WhatWent went(install, key, machineKey);
    tool.SetObserver(&went);
    // Section 1 is the one PlannedRemoval read above, so both lists speak of the same product.
    tool.RunSection(1, Execute);
    // went is declared after tool and so destroyed before it; clearing the observer keeps tool
    // from holding a pointer to an object that is gone.
    tool.SetObserver(nullptr);
    EXPECT_EQ(went.commands.size(), planned.size()) << out;
    int changes = 0;
    // Bounded by both lists: a difference in length has been reported above, and the loop must not
    // read past the shorter one.
    for (std::size_t c = 0; c < planned.size() && c < went.commands.size(); ++c) {
        // Hides the parameter of the same name, which has already been served above; this one
        // gathers the plan's lines for the failure message.
        std::string said;
        for (const std::string& line : planned[c].said) said += "\n    " + line;
        // Either side alone makes a change: a value newly set takes nothing away, and a deleted
        // file adds nothing.
        const bool changed = !went.commands[c].gone.empty() || !went.commands[c].added.empty();
        changes += changed ? 1 : 0;
        EXPECT_EQ(changed, planned[c].Changes())
            << planned[c].heading << said << "\ngone:\n" << went.commands[c].gone << "added:\n"
            << went.commands[c].added;
    }
    return changes;
}

// What plan says would go is what the tool removes, across the commands.
TEST_F(CleanscriptPlan, WhatPlanSaysWouldGoIsWhatTheToolRemoves) {
    CreateDirectoryA((install + "\\Empty").c_str(), nullptr);
    WriteBytes(install + "\\Tavik\\old.txt", "1");
    // Build gives a value the data x, so REGKILLDRIVER with "Match x" finds Drv\0000 and passes
    // over Drv\0001, which has no such value. Hollow has neither values nor subkeys and can go as
    // an empty key.
    key.Build({"Drv\\0000=Match", "Drv\\0001", "Hollow", "Tavik\\C"});
    const std::string k = key.Path();
    const std::string compared = folder / "compared.cfg";
    // Of the 18 commands below, seven change nothing: the missing file, the folder @A\.., the
    // value Gone, the key Software\, Flag below the absent key Nowhere, BOGUS, and SC itself,
    // whose effect is counted with the command of the shared section. That leaves the 11 changes
    // the test expects.
    WriteBytes(compared, "FILEKILLFOLDERE @A\\Nothing\r\n"
                         "-Tavik\r\n"
                         "FILEKILLFOLDER @A\\Tavik\\bin\r\n"
                         "FILEKILLFILE @A\\Tavik readme.txt\r\n"
                         "FILEKILLFILE @A\\Tavik missing.txt\r\n"
                         "FILERENAME @A\\Tavik old.txt new.txt\r\n"
                         "FILEKILLFOLDERE @A\\Empty\r\n"
                         "FILEKILLFOLDER @A\\..\r\n"
                         "REGKILLKEY HKEY_CURRENT_USER " + k + "\\Tavik\\A\r\n"
                         "REGKILLVALUE HKEY_CURRENT_USER " + k + "\\Tavik Name\r\n"
                         "REGKILLVALUE HKEY_CURRENT_USER " + k + " Gone\r\n"
                         "REGKILLMULTI HKEY_CURRENT_USER " + k + " List b\r\n"
                         "REGKILLDRIVER HKEY_CURRENT_USER " + k + "\\Drv Match x\r\n"
                         "REGKILLKEYE HKEY_CURRENT_USER " + k + "\\Hollow\r\n"
                         "REGKILLKEYE HKEY_LOCAL_MACHINE Software\\\r\n"
                         "REGSETVALUE HKEY_CURRENT_USER " + k + " Flag 1\r\n"
                         "REGSETVALUE HKEY_CURRENT_USER " + k + "\\Nowhere Flag 1\r\n"
                         "BOGUS HKEY_CURRENT_USER\r\n"
                         "SC SC_Shared\r\n"
                         "-SC_Shared\r\n"
                         "FILEKILLFOLDER @A\\Shared\r\n");
    // The product's 17 commands and the shared one.
    EXPECT_EQ(ComparePlanWithTool(compared, install, k, std::string(), 18, folder), 11);
}

// A registry link in the scratch key that leads to a machine-wide key: the
// commands that name keys beyond it leave them, and plan says so; the
// command that names the link itself removes it as a link.
TEST_F(CleanscriptPlan, WhatPlanSaysOfKeysBeyondARegistryLinkIsWhatTheToolDoes) {
    const std::string target = "SOFTWARE\\OvrinPlanBeyond-" + std::to_string(GetCurrentProcessId());
    HKEY made = nullptr;
    // One call makes the target, Sub and Deep, because RegCreateKeyExA creates the missing keys on
    // the way.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (target + "\\Sub\\Deep").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &made, nullptr), ERROR_SUCCESS);
    RegCloseKey(made);
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (target + "\\Sub").c_str(), 0, KEY_ALL_ACCESS, &made), ERROR_SUCCESS);
    RegSetValueExA(made, "Colour", 0, REG_SZ, reinterpret_cast<const BYTE*>("Red"), 4);
    // The 5 bytes are a and b with a null each and the literal's own closing null, which ends the
    // list.
    RegSetValueExA(made, "List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>("a\0b\0"), 5);
    RegCloseKey(made);
    HKEY scratch = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key.Path().c_str(), 0, KEY_ALL_ACCESS, &scratch), ERROR_SUCCESS);
    const bool linked = MakeRegistryLink(scratch, "Cfg", target, "Sub");
    RegCloseKey(scratch);
    // Everything after this depends on the link, so the target is removed here and the test left.
    // No later clean-up would be reached.
    if (!linked) {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, target.c_str());
        GTEST_SKIP() << "this Wine makes no registry links";
    }
    // Holds the root and the path with the blank between them, so it can follow a command's name
    // as it is. Through the link, Cfg\Sub stands for Sub of the target.
    const std::string beyond = "HKEY_CURRENT_USER " + key.Path() + "\\Cfg\\Sub";
    const std::string linkScript = folder / "beyond.cfg";
    // Seven commands aim beyond the link and must change nothing. REGKILLDRIVER is one of them
    // though it names Cfg: the subkey with Colour set to Red lies behind the link. The command for
    // Cfg itself comes last, because once the link is gone the other paths would lead nowhere and
    // prove nothing.
    WriteBytes(linkScript, "FILEKILLFOLDERE @A\\Nothing\r\n-Tavik\r\n"
                           "REGKILLKEY " + beyond + "\r\n"
                           "REGKILLKEYE " + beyond + "\r\n"
                           "REGKILLKEY " + beyond + "\\Deep\r\n"
                           "REGKILLVALUE " + beyond + " Colour\r\n"
                           "REGKILLMULTI " + beyond + " List a\r\n"
                           "REGSETVALUE " + beyond + " Flag 1\r\n"
                           "REGKILLDRIVER HKEY_CURRENT_USER " + key.Path() + "\\Cfg Colour Red\r\n"
                           "REGKILLKEY HKEY_CURRENT_USER " + key.Path() + "\\Cfg\r\n");
    std::string out;
    // The target is passed as the machine key so that a command that went through the link would
    // show as a change in the tree behind it. The 8 are the commands of the script.
    const int changes = ComparePlanWithTool(linkScript, install, key.Path(), target, 8, folder, &out);
    DeleteRegistryLink(HKEY_CURRENT_USER, key.Path() + "\\Cfg");
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, target.c_str());
    EXPECT_EQ(changes, 1) << "the link alone goes";
    // Nor does plan count what lies beyond the link as going with it.
    const std::string link = "HKEY_CURRENT_USER\\" + Upper(key.Path()) + "\\CFG";
    EXPECT_NE(out.find("removes the link " + link + " alone"), std::string::npos) << out;
    EXPECT_EQ(out.find("deletes key " + link), std::string::npos) << out;
}

// What plan says REGKILLKEYE keeps of a tree: the keys it names (relative
// to the key, "." for the key itself), or none when it deletes the key.
std::vector<std::string> KeptByPlan(const std::string& out) {
    // The wording has to match plan's own. For the REGKILLKEYE line in Expected, the text between
    // the two phrases is "., A", which gives the names "." and "A".
    const std::string from = "that hold values, and the keys above them: ";
    const std::size_t start = out.find(from);
    // The phrase is missing when plan keeps nothing, but also when it never came to the command,
    // so a caller has to rule out the second case itself.
    if (start == std::string::npos) return {};
    const std::size_t end = out.find("; deletes every other key in it", start);
    std::vector<std::string> names;
    std::istringstream list(out.substr(start + from.size(), end - start - from.size()));
    // The list is split at the commas and the blank that follows each is dropped, so a key whose
    // name holds a comma would come out as two.
    for (std::string name; std::getline(list, name, ',');) names.push_back(name.substr(name[0] == ' ' ? 1 : 0));
    return names;
}

// The keys that remain when `kept` (below `top`, as KeptByPlan names
// them) stay with every key above them, in the order ListKeys gives.
std::vector<std::string> KeptWithTheKeysAbove(const std::string& top, const std::vector<std::string>& kept) {
    // The set sorts the keys and takes a parent shared by several kept keys just once.
    std::set<std::string> keys;
    for (const std::string& name : kept) {
        std::string key = name == "." ? top : top + "\\" + name;
        // Adds the key and then each parent by cutting at the last backslash: with top K, the name
        // Shared\Deep gives K\Shared\Deep and K\Shared, and the loop stops at K, which the next
        // line adds. For "." it does not run at all. When kept is empty, top is not added either.
        for (; key.size() > top.size(); key.erase(key.rfind('\\'))) keys.insert(key);
        keys.insert(top);
    }
    return std::vector<std::string>(keys.begin(), keys.end());
}

// what labels the row in a failure message; the entries of tree have the form Build takes, a key
// path with or without a value name.
struct KeptTree {
    const char* what;
    std::vector<std::string> tree;  // below the scratch key; REGKILLKEYE names K
};

// The rows vary where the values lie and what stands beside them. In the last one B alone holds a
// value, so by plan's rule B, A and K stay while C and D go.
const KeptTree kKeptTrees[] = {
    {"a lone Shared holding values", {"K\\Shared=OutputPath", "K\\Shared\\Deep=V"}},
    {"a lone Shared below a key with a value", {"K=V", "K\\Shared=OutputPath", "K\\Shared\\Deep=V"}},
    {"a lone Shared deeper down", {"K\\Sub\\Shared=OutputPath", "K\\Other"}},
    {"Shared beside another subkey", {"K\\Shared=OutputPath", "K\\X=V", "K\\Y"}},
    {"values deep down", {"K\\A\\B=V", "K\\A\\C", "K\\D"}},
};

// plan and then REGKILLKEYE's action on the same tree: the keys plan says
// stay, and the keys above them, are the keys that remain.
TEST_F(CleanscriptPlan, RegKillKeyEKeepsWhatPlanSaysItKeeps) {
    for (const KeptTree& row : kKeptTrees) {
        SCOPED_TRACE(row.what);
        // Made inside the loop, so that a row works on a tree of its own and not on what the row
        // before it left.
        TestRegistryKey scratch("PlanKept");
        scratch.Build(row.tree);
        const std::string k = scratch.Path() + "\\K";
        const std::string kept = folder / "kept.cfg";
        WriteBytes(kept, "FILEKILLFOLDERE @A\\Nothing\r\n-Tavik\r\nREGKILLKEYE HKEY_CURRENT_USER " + k + "\r\n");
        const ProgramRun plan = RunCleanscript("plan " + kept + " --install-folder " + install, folder);
        ASSERT_EQ(plan.exitCode, 0u) << plan.err;
        const std::string out = Replaced(plan.out, "\r\n", "\n");
        // An output without this command would read as a plan that keeps nothing, so the command
        // has to be seen before the names are taken from it.
        ASSERT_NE(out.find("line 3: REGKILLKEYE"), std::string::npos) << out;
        // ListKeys names keys relative to the scratch key, so the top is plain K here and not the
        // full path used in the script.
        const std::vector<std::string> expected = KeptWithTheKeysAbove("K", KeptByPlan(out));
        // Calls the action directly and not through a script. It comes after plan has run, because
        // it changes the very tree plan describes.
        DeleteRegKeyTreeIfEmpty(HKEY_CURRENT_USER, k);
        EXPECT_EQ(expected, scratch.ListKeys()) << out;
    }
}

TEST_F(CleanscriptPlan, ErrorsAndTheRealTextMode) {
    struct Case {
        // The output is compared whole, the error text just by its beginning, so an empty errStart
        // accepts whatever was written there.
        std::string arguments;
        DWORD exitCode;
        std::string out;
        std::string errStart;
    };
    const std::string missing = folder / "missing.cfg";
    const std::string check = folder / "check.cfg";
    WriteBytes(check, "FILEKILLFOLDERE @A\\X\r\n-Tavik\r\nBOGUS\r\n\x1A\r\n-Pakrit\r\nFILEKILLFOLDER Y\r\n");
    const Case cases[] = {
        {"plan " + missing, 2, "", "cleanscript: cannot open '" + missing + "'"},
        {"plan", 2, "", "cleanscript: plan needs a script file"},
        {"check " + check, 1,
         check + ":3: error: unknown keyword 'BOGUS': the command does nothing\n" + check +
             ":4: error: a Ctrl-Z byte ends the text here: the tool never reads what follows it\n" + check +
             ": 2 sections (1 product, 0 shared), 2 commands, AUTOSTART off; 2 errors, 0 warnings\n",
         ""},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunCleanscript(c.arguments, folder);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(Replaced(run.out, "\r\n", "\n"), c.out) << c.arguments;
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << c.arguments << ": " << run.err;
    }
}

// snapshot: the extra roots walked, values with their type and data, and a
// link recorded as itself, never entered: neither the folder link to a
// folder outside the root nor Wine's own registry link key.
TEST(CleanscriptSnapshot, RecordsItemsAndLinksWithoutFollowingThem) {
    ScratchFolder folder{"CleanscriptSnapshot"};
    // A second scratch folder, so that the link's target lies outside the walked root. The name
    // secret.txt can reach the snapshot just by way of the link.
    ScratchFolder elsewhere{"CleanscriptSnapshotTarget"};
    const std::string root = folder / "Root";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\Data").c_str(), nullptr);
    WriteBytes(root + "\\Data\\a b.txt", "12345");
    WriteBytes(elsewhere / "secret.txt", "x");
    ASSERT_TRUE(MakeUnixLink(UnixPath(elsewhere.Path()), UnixPath(root + "\\Link"), root + "\\Link"));
    TestRegistryKey key{"CleanscriptSnapshot"};
    // The data holds a tab, which also separates the fields of the snapshot, so it has to come
    // back as %09: the expected text reads C:\x%091, the last 1 being the digit after the tab.
    key.SetValue("", "Text", REG_SZ, std::string("C:\\x\t1\0", 7));
    // Four bytes with the lowest first make the number 7, written as 00000007.
    key.SetValue("", "Number", REG_DWORD, std::string("\7\0\0\0", 4));
    // The entries are "a" and "b c"; the snapshot puts a tab between them and keeps the blank
    // inside the second.
    key.SetValue("", "List", REG_MULTI_SZ, std::string("a\0b c\0\0", 7));
    key.Build({"Sub\\Deeper=Name"});

    // The output file lies beside Root and not in it, so the walk of that root does not meet the
    // file being written.
    const ProgramRun run = RunCleanscript("snapshot \"" + (folder / "machine.txt") + "\" --root \"" + root +
                                              "\" --root \"HKEY_CURRENT_USER\\" + key.Path() + "\"",
                                          folder);
    EXPECT_EQ(0u, run.exitCode) << run.err;
    const std::string text = ReadBytes(folder / "machine.txt");
    DeleteFileA((folder / "machine.txt").c_str());
    RemoveUnixLink(UnixPath(root + "\\Link"), root + "\\Link");
    const std::string k = "HKEY_CURRENT_USER\\" + key.Path();
    // Entries that begin with a newline must match from the start of a line. Those that begin with
    // a tab leave the fields before it open, such as a folder's attributes, and check the rest.
    const std::string expected[] = {
        "OvrinSnapshot\t2\n",
        "\nAK\tHKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Shared\tOutputPath\t1\n",
        "\nAK\tHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tavik.exe\t\t2\n",
        "\nPF\tC:\\WINDOWS\n",
        "\nPF\tC:\\WINDOWS\\INSTALLER\n",
        "\nRF\t" + root + "\n",
        "\t" + root + "\\Data\n",
        "\t5\t" + root + "\\Data\\a b.txt\n",
        "\t" + root + "\\Link\n",
        "\nK\t" + k + "\\Sub\\Deeper\n",
        "\nV\t" + k + "\tText\tSZ\tC:\\x%091\n",
        "\nV\t" + k + "\tNumber\tDWORD\t00000007\n",
        "\nV\t" + k + "\tList\tMULTI_SZ\ta\tb c\n",
        "\nV\t" + k + "\\Sub\\Deeper\tName\tSZ\tx\n",
        "\nKL\tHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones\n",
    };
    for (const std::string& line : expected) EXPECT_NE(std::string::npos, text.find(line)) << line;
    EXPECT_NE(std::string::npos, text.find("\nL\t00000410\t")) << "the folder link, with Wine's attributes";
    EXPECT_EQ(std::string::npos, text.find("secret.txt")) << "nothing behind the folder link";
    EXPECT_EQ(std::string::npos, text.find("\\Windows\\CurrentVersion\\Time Zones\\")) << "nothing behind the key link";
}

}  // namespace
}  // namespace ovrin::test
