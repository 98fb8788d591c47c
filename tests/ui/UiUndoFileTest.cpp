// The undo file (/undo FILE) with the real program: after a run that
// deletes key trees holding every value type, takes entries from list
// values and changes values, Wine's regedit /s gives the registry back
// its state before the run, key by key and value by value; a run killed
// at a retry prompt leaves a file that imports as well; an undo file the
// guards refuse ends the start with 1622 and nothing changed.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/RegeditImport.h"
#include "tests/ui/ToolVersion.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiDialogRun.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/WineTestSupport.h"

namespace uitest {
namespace {

using ovrin::test::Snapshot;

// The size passed is the exact byte count of the data, so a text value has its ending zeros only
// where the caller put them into the string. An empty string writes a value of zero bytes. The
// result is not checked here.
void SetValue(HKEY key, const char* name, DWORD type, const std::string& data) {
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

// A key below HKLM made with its values, each as (name, type, bytes).
struct Made {
    // The empty string names the key's default value.
    const char* name;
    DWORD type;
    // Raw bytes, built with an explicit length where they hold zeros, because a plain literal
    // would stop at the first one: "d\0" with length 2 is the letter and its terminator.
    std::string data;
};

// RegCreateKeyExA also makes missing parent keys, so a deep path needs no calls for the levels
// above it. With an empty list the key is made without values. A failed ASSERT here leaves only
// this helper: the calling test goes on with the failure recorded.
void MakeKey(const std::string& path, const std::vector<Made>& values) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    for (const Made& value : values) SetValue(key, value.name, value.type, value.data);
    RegCloseKey(key);
}

// The bytes step by 7 and wrap at 256: index 36 gives 252 and index 37 gives 3. Since 7 and 256
// share no factor, the 200 bytes used below all differ, so a lost, doubled or swapped byte shows
// in the comparison. They include zero and values above 127.
std::string Binary(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(i * 7);
    return bytes;
}

// Every type a key may hold, with the texts regedit escapes.
const std::vector<Made>& EveryType() {
    // The pairs that differ only in length matter: "Two zeros" has one zero more than its text
    // needs, which a quoted string in a registry file cannot express, and "Empty text" holds one
    // zero byte while "Empty binary" holds none. The snapshots compare bytes, so a value that
    // merely reads the same after the import still fails. "Back\\slash" puts a backslash and
    // quotes into a value's name, not just its data.
    static const std::vector<Made> values = {
        {"", REG_SZ, std::string("the default\0", 12)},
        {"Text", REG_SZ, std::string("C:\\Programme\\Ovrin \"Tavik\"\0", 27)},
        {"Two zeros", REG_SZ, std::string("a\0\0", 3)},
        {"Empty text", REG_SZ, std::string("\0", 1)},
        {"Expandable", REG_EXPAND_SZ, std::string("%SystemRoot%\\system32\0", 23)},
        {"List", REG_MULTI_SZ, std::string("one\0two\\2\0\0", 11)},
        {"Number", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
        {"Binary", REG_BINARY, Binary(200)},
        {"Empty binary", REG_BINARY, std::string()},
        {"None", REG_NONE, std::string("\x01\x02", 2)},
        {"Big-endian", REG_DWORD_BIG_ENDIAN, std::string("\x00\x00\x00\x07", 4)},
        {"Quad", REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
        {"Back\\slash \"name\"", REG_SZ, std::string("v\0", 2)},
    };
    return values;
}

// The shared course of these tests is MakeRegistry, a snapshot, one or more runs with /undo, the
// import, then ExpectRestored against the snapshot. The snapshot has to be taken before the tool
// starts, as it is the only record of the old state.
class UiUndoFile : public UiTest {
protected:
    std::string UndoPath() const { return Root() + "\\undo.reg"; }
    std::string LogPath() const { return Root() + "\\run.log"; }
    // Usable only after MakeRegistry has set base_; the scripts and the made keys both go through
    // it, so they name the same paths.
    std::string Key(const std::string& name) const { return base_ + "\\" + name; }

    // The keys the script changes, below one test key: a tree of every
    // type (REGKILLKEY), lists (REGKILLMULTI), values (REGSETVALUE,
    // REGKILLVALUE) and a tree of which some goes (REGKILLKEYE).
    void MakeRegistry() {
        // Has to come first, since Key builds on base_ in the lines below.
        base_ = MakeRegistryKey("Undo");
        // The full set of types is made twice, at the top of the tree and two levels down, with a
        // small key between them and an empty one beside. The undo file must therefore bring back
        // nested keys as well as a key that has no value to carry it.
        MakeKey(Key("Tree"), EveryType());
        MakeKey(Key("Tree\\Sub"), {{"Deep", REG_SZ, std::string("d\0", 2)}});
        MakeKey(Key("Tree\\Sub\\Deeper"), EveryType());
        MakeKey(Key("Tree\\Empty"), {});
        // "Single" is a plain string spelled "Two" where the script says "two", and no command
        // names "Keep".
        MakeKey(Key("Lists"), {{"Shared", REG_MULTI_SZ, std::string("one\0two\0three\0\0", 15)},
                               {"Single", REG_SZ, std::string("Two\0", 4)},
                               {"Keep", REG_SZ, std::string("other\0", 6)}});
        // "Old" changes its type as well as its data, from text to a number, so the undo file must
        // restore both. No command names "Stays".
        MakeKey(Key("Values"), {{"Old", REG_SZ, std::string("before\0", 7)},
                                {"Gone", REG_BINARY, std::string("\x00\xff", 2)},
                                {"Stays", REG_DWORD, std::string("\x01\x00\x00\x00", 4)}});
        // These keys differ in what REGKILLKEYE may take. Hollow is empty, and Lone has nothing
        // but a Shared key with a Count; the quiet run is expected to remove both. Full stays
        // because of its value "Held", while the empty Inner below it goes.
        MakeKey(Key("IfEmpty\\Hollow"), {});
        MakeKey(Key("IfEmpty\\Lone\\Shared"), {{"Count", REG_DWORD, std::string("\x02\x00\x00\x00", 4)}});
        MakeKey(Key("IfEmpty\\Full"), {{"Held", REG_SZ, std::string("yes\0", 4)}});
        MakeKey(Key("IfEmpty\\Full\\Inner"), {});
        // RegistryCommands leaves this key alone; the test of the killed run adds a command for it
        // at the end of its script to show where the run stopped.
        MakeKey(Key("Later"), {{"After", REG_SZ, std::string("the kill\0", 9)}});
    }

    std::string RegistryCommands() const {
        // Opens the quotation mark before the key, so each command below must close it after the
        // key's name.
        const std::string hklm = " HKEY_LOCAL_MACHINE \"";
        // "Shared" is shortened twice: one, two, three becomes one, three and then three. The
        // second command thus meets a value this run has already changed, yet the import must end
        // with the three entries from before the run and not with the list in between.
        return "REGKILLKEY" + hklm + Key("Tree") + "\"\n" + "REGKILLMULTI" + hklm + Key("Lists") + "\" Shared two\n" +
               "REGKILLMULTI" + hklm + Key("Lists") + "\" Shared one\n" + "REGKILLMULTI" + hklm + Key("Lists") +
               "\" Single two\n" + "REGSETVALUE" + hklm + Key("Values") + "\" Old 7\n" + "REGSETVALUE" + hklm +
               Key("Values") + "\" New text\n" + "REGKILLVALUE" + hklm + Key("Values") + "\" Gone\n" + "REGKILLKEYE" +
               hklm + Key("IfEmpty") + "\"\n";
    }

    // Covers the whole test key, not just the Undo branch, so a change beside the keys of the
    // script is noticed too. In the lines, HKLM stands for SOFTWARE\OvrinUiTest: a key reads
    // HKLM\Undo\Tree, and a value adds its name, type number and bytes in hex, as in
    // HKLM\Undo\Values=Old|4|07000000.
    Snapshot Registry() const {
        Snapshot out;
        ovrin::test::SnapshotRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\OvrinUiTest", "HKLM", out);
        return out;
    }

    // The comparison is exact in both directions. Lines in extra are required and not just
    // tolerated: if such a value were missing after the import, the test would fail as well.
    void ExpectRestored(const Snapshot& before, const Snapshot& extra = Snapshot()) const {
        Snapshot expected = before;
        expected.insert(extra.begin(), extra.end());
        const Snapshot after = Registry();
        EXPECT_EQ(expected, after) << "not restored:\n"
                                   << ovrin::test::Difference(expected, after) << "not there before:\n"
                                   << ovrin::test::Difference(after, expected) << "the undo file:\n"
                                   << ovrin::test::ReadBytes(UndoPath());
    }

    // Path of the test key below HKEY_LOCAL_MACHINE, empty until MakeRegistry runs.
    std::string base_;
};

// The search resumes one character after each match, so overlapping matches count separately.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The value REGSETVALUE made new stays after the import: REGEDIT4 has no
// way to delete a value, and the log says so. The tool runs as Wine's
// default, Windows 98 and NT 4.0 play it; regedit is the prefix's.
class UiUndoFileFamily : public UiUndoFile, public ::testing::WithParamInterface<const char*> {};

TEST_P(UiUndoFileFamily, RegeditRestoresWhatAQuietRunDeletedAndChanged) {
    // Has to be in place before the tool starts.
    const ToolVersion version(GetParam());
    MakeRegistry();
    WriteScript("-Base\nX\n-Alpha\n" + RegistryCommands());
    const Snapshot before = Registry();

    // The script has no file commands, but the folder is given all the same: registry traces
    // without a known install folder would end the run with nothing changed.
    robot::ToolProcess tool(WorkFolder(), "/quiet /installfolder \"" + Root() + "\" /log \"" + LogPath() +
                                              "\" /undo \"" + UndoPath() + "\"");
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(tool).exitCode);

    // Checked before the import, since a run that did nothing would pass the restore check too.
    const Snapshot changed = Registry();
    const std::string values = "HKLM\\Undo\\Values";
    // The new value is expected as "NEW" with "TEXT", although the script writes "New text", while
    // "Old" keeps the spelling of the value that was there. Type 7 is a list, 4 a number and 1 a
    // text.
    for (const std::string& line :
         {"HKLM\\Undo\\Lists=Shared|7|" + ovrin::test::HexBytes(std::string("three\0\0", 7)),
          values + "=Old|4|07000000", values + "=NEW|1|" + ovrin::test::HexBytes(std::string("TEXT\0", 5)),
          std::string("HKLM\\Undo\\IfEmpty\\Full")}) {
        EXPECT_EQ(1u, changed.count(line)) << "the run did not make " << line;
    }
    for (const std::string& line :
         {std::string("HKLM\\Undo\\Tree"), std::string("HKLM\\Undo\\IfEmpty\\Hollow"),
          std::string("HKLM\\Undo\\IfEmpty\\Lone"), std::string("HKLM\\Undo\\IfEmpty\\Full\\Inner")}) {
        EXPECT_EQ(0u, changed.count(line)) << "the run left " << line;
    }

    const std::string undo = ovrin::test::ReadBytes(UndoPath());
    EXPECT_EQ(0u, undo.find("REGEDIT4\r\n")) << undo;
    EXPECT_EQ(1u, Count(undo, "REGEDIT4"));
    // The closing bracket limits the count to the key Full itself; a record for Full\Inner, which
    // does go, is allowed.
    EXPECT_EQ(0u, Count(undo, "IfEmpty\\Full]")) << "a key that stays is not written";
    const std::string log = ovrin::test::ReadBytes(LogPath());
    EXPECT_NE(std::string::npos, log.find("Undo file: " + UndoPath() + " (new)")) << log;
    EXPECT_NE(std::string::npos, log.find("value \"NEW\" did not exist before")) << log;

    ASSERT_EQ(0u, ImportWithRegedit(UndoPath()));
    ExpectRestored(before, {values + "=NEW|1|" + ovrin::test::HexBytes(std::string("TEXT\0", 5))});
}

INSTANTIATE_TEST_SUITE_P(Families, UiUndoFileFamily, ::testing::Values("", "win98", "nt40"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest accepts no empty test name, so the empty parameter gets
                             // a word of its own.
                             return std::string(*info.param != '\0' ? info.param : "default");
                         });

// A second run appends to the same file without a second head, and the
// file still imports whole.
TEST_F(UiUndoFile, ASecondRunAppendsToTheFile) {
    MakeRegistry();
    WriteScript("-Base\nX\n-Alpha\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + Key("Tree") + "\"\n");
    // Taken before both runs, so a single import has to undo the two of them together.
    const Snapshot before = Registry();
    const std::string switches = "/quiet /installfolder \"" + Root() + "\" /undo \"" + UndoPath() + "\"";
    {
        robot::ToolProcess tool(WorkFolder(), switches);
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(tool).exitCode);
    }
    // Kept for its bytes and its length: the bytes must open the later file unchanged, and the
    // length marks where the second run's records begin.
    const std::string first = ovrin::test::ReadBytes(UndoPath());
    WriteScript("-Base\nX\n-Alpha\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + Key("Lists") + "\"\n");
    {
        // Only this run gets a log, so the line about appending that is looked for below can only
        // come from it.
        robot::ToolProcess tool(WorkFolder(), switches + " /log \"" + LogPath() + "\"");
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(tool).exitCode);
    }
    const std::string both = ovrin::test::ReadBytes(UndoPath());
    EXPECT_EQ(0u, both.find(first)) << "the first run's records stay as they were";
    EXPECT_EQ(1u, Count(both, "REGEDIT4"));
    // The search starts behind the first run's bytes, which proves that the record of Lists was
    // appended.
    EXPECT_NE(std::string::npos, both.find("\\Lists]", first.size()));
    const std::string log = ovrin::test::ReadBytes(LogPath());
    EXPECT_NE(std::string::npos, log.find("Undo file: " + UndoPath() + " (appended to, " +
                                          std::to_string(first.size()) + " bytes before)"))
        << log;
    ASSERT_EQ(0u, ImportWithRegedit(UndoPath()));
    ExpectRestored(before);
}

// Killed while a retry prompt holds the run, after the registry commands
// and before a later one: the file holds whole records only and imports.
TEST_F(UiUndoFile, AKilledRunLeavesAFileThatImports) {
    MakeRegistry();
    MakeFile("inst\\Alpha\\alpha.txt");
    MakeFile("inst\\Held\\held.txt");
    // The order of the script sets the point of the kill: the registry commands run first, then
    // the held file stops the run at its prompt, and the command for Later is never reached.
    WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n" + RegistryCommands() + "FILEKILLFILE \"" + Root() +
                "\\inst\\Held\" held.txt\n" + "REGKILLKEY HKEY_LOCAL_MACHINE \"" + Key("Later") + "\"\n");
    HeldFile held(Root() + "\\inst\\Held\\held.txt");
    ASSERT_TRUE(held.Held());
    const Snapshot before = Registry();

    // Runs with its window, because a quiet run does not prompt for a held file but schedules it
    // for the restart.
    robot::ToolProcess tool(WorkFolder(), "/installfolder \"" + Root() + "\\inst\" /undo \"" + UndoPath() + "\"");
    const MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    TickAndClean(dialog, CleanAllChoice());
    robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    EXPECT_EQ(0u, box.text.find(kConfirmHead)) << box.text;
    robot::Answer(box, IDYES);
    box = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, box.hwnd);
    // Fatal on purpose: killed at some other box, the run would say nothing about records written
    // before the prompt.
    ASSERT_EQ(0u, box.text.find(kCannotDelete)) << box.text;

    // TerminateProcess gives the tool no chance to flush or close anything, so only what it had
    // already handed to the system can be in the file. Exit code 9 then shows that the process was
    // killed and did not end by itself.
    ASSERT_TRUE(TerminateProcess(tool.Handle(), 9));
    EXPECT_EQ(9u, tool.WaitForExit());
    // Released only after the process is gone, so the tool cannot delete the file and move on to
    // Later.
    held.Release();
    EXPECT_EQ(0u, Registry().count("HKLM\\Undo\\Tree")) << "the tree went before the kill";
    EXPECT_EQ(1u, Registry().count("HKLM\\Undo\\Later")) << "the run was killed after the later key";

    const std::string undo = ovrin::test::ReadBytes(UndoPath());
    // On an empty file the size less 2 would wrap round and substr would throw, so this has to be
    // fatal.
    ASSERT_FALSE(undo.empty());
    EXPECT_EQ("\r\n", undo.substr(undo.size() - 2)) << "the last record is whole";
    ASSERT_EQ(0u, ImportWithRegedit(UndoPath()));
    const std::string values = "HKLM\\Undo\\Values";
    ExpectRestored(before, {values + "=NEW|1|" + ovrin::test::HexBytes(std::string("TEXT\0", 5))});
}

// What the guards refuse ends the start before any change, with 1622,
// the log's reason and, with a window, a box naming the file.
struct RefusedCase {
    const char* name;
    // A function and not a string, because the test's root folder is unknown when the table is
    // built. The lambdas capture nothing and so convert to a plain function pointer.
    std::string (*path)(const UiUndoFile& test, const std::string& root);
    // The start of the reason as the log gives it; the box text, in contrast, is compared whole.
    const char* logReason;
    const char* boxReason;
};

class UiUndoFileRefused : public UiUndoFile, public ::testing::WithParamInterface<RefusedCase> {
public:
    std::string Log() const { return LogPath(); }
};

const RefusedCase kRefusedCases[] = {
    {"the log file", [](const UiUndoFile&, const std::string& root) { return root + "\\run.log"; },
     "the log file of this run", "It is the log file."},
    {"the script", [](const UiUndoFile&, const std::string& root) { return root + "\\work\\OvrinCleanTool.cfg"; },
     "the script the tool reads", "It is the cleanup script."},
    {"a folder", [](const UiUndoFile&, const std::string& root) { return root + "\\inst"; }, "a folder",
     "It is a folder."},
    {"a relative path", [](const UiUndoFile&, const std::string&) { return std::string("undo.reg"); },
     "not a plain full path", "It is not the full plain path of a file."},
    {"a file that is no registry file",
     [](const UiUndoFile&, const std::string& root) { return root + "\\letter.txt"; },
     "it holds something other than registry text",
     "It holds something other than registry entries (it does not begin with REGEDIT4), which would be changed."},
};

TEST_P(UiUndoFileRefused, EndsTheStartWith1622AndChangesNothing) {
    const RefusedCase& row = GetParam();
    MakeRegistry();
    MakeFile("inst\\Alpha\\alpha.txt");
    MakeFile("letter.txt", "Dear administrator,\r\n");
    // The script has both files and keys to remove, so a run that went ahead despite the refusal
    // would show in the snapshots.
    WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n" + RegistryCommands());
    const std::string path = row.path(*this, Root());
    for (const bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "quiet" : "with a window");
        // Taken anew for each pass: the second pass starts with the log of the first one still on
        // disk.
        const Snapshot before = Machine();
        // Ensures that the log read below was written by this pass and not left by the quiet one.
        DeleteFileA(LogPath().c_str());
        robot::ToolProcess tool(WorkFolder(), std::string(quiet ? "/quiet " : "") + "/installfolder \"" + Root() +
                                                  "\\inst\" /log \"" + LogPath() + "\" /undo \"" + path + "\"");
        if (!quiet) {
            const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
            ASSERT_NE(nullptr, box.hwnd);
            EXPECT_EQ("The undo file cannot be written:\n" + path + "\n" + row.boxReason, box.text);
            robot::Answer(box, IDOK);
        }
        // A refused undo file shares its exit code with a log that cannot be opened.
        EXPECT_EQ(DWORD{ovrin::exitcode::kLogNotOpened}, tool.WaitForExit());
        Snapshot after = Machine();
        // The snapshot is sorted, so the log's lines form one range that starts at its path. "~"
        // sorts after digits and letters, which puts "|~" behind whatever details follow the path.
        // The log is cut from both sides because it changes in each pass and its text is checked
        // separately.
        after.erase(after.lower_bound(LogPath()), after.upper_bound(LogPath() + "|~"));
        Snapshot expected = before;
        expected.erase(expected.lower_bound(LogPath()), expected.upper_bound(LogPath() + "|~"));
        EXPECT_EQ(expected, after) << "changed:\n"
                                   << ovrin::test::Difference(expected, after)
                                   << ovrin::test::Difference(after, expected);
        const std::string log = ovrin::test::ReadBytes(LogPath());
        EXPECT_NE(std::string::npos, log.find("The undo file " + path + " cannot be written: " + row.logReason)) << log;
        EXPECT_NE(std::string::npos, log.find("Exit code: 1622")) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, UiUndoFileRefused, ::testing::ValuesIn(kRefusedCases), RowName());

}  // namespace
}  // namespace uitest
