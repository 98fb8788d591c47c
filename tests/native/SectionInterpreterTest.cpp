#include <gtest/gtest.h>

#include <algorithm>

#include "script/CleanupScript.h"
#include "script/CommandTable.h"
#include "script/ScriptText.h"
#include "tests/native/DoubleByteCases.h"
#include "tests/native/ProductScript.h"
#include "tests/native/RecordingActions.h"
#include "tests/native/ScriptFromText.h"
#include "tests/native/SharedChainScript.h"

namespace ovrin {
namespace {

// Ends each entry with a newline, so two lists compare as one text and a mismatch prints as
// readable lines. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// Holds one script and the recorder it acts on. GoogleTest builds a new fixture for each test, so
// counts and recorded calls do not leak from one test to another.
class Interpreter : public ::testing::Test {
protected:
    // The folders are plain upper-case paths, so an expected call can be written out in full:
    // "@A\\Tavik" in a script shows up as C:\PROG\TAVIK.
    void Load(const std::string& text) {
        test::ParseText(script_, text);
        script_.windowsFolder = "C:\\WINDOWS";
        script_.programsFolder = "C:\\START";
        script_.SetInstallFolder("C:\\PROG");
    }
    // Compares names exactly, case included, so "SC_X" and "sc_X" can be told apart here although
    // an SC command treats them as the same name. Returns -1 if no section has the name.
    int Index(const std::string& name) const {
        for (std::size_t i = 0; i < script_.sectionNames.size(); ++i)
            if (script_.sectionNames[i] == name) return static_cast<int>(i);
        return -1;
    }
    // Drops the calls of the run before, so a test sees those of this run alone. The present
    // traces, the versions and the reference counts stay as they were.
    std::int32_t Run(const std::string& section, RunMode mode) {
        actions_.calls.clear();
        return script_.RunSection(Index(section), mode);
    }
    // The section must exist: the index is used as it comes, and -1 is no valid subscript.
    std::int32_t RefCount(const std::string& section) const { return script_.sections[Index(section)].refCount; }

    // Declared before script_, which is constructed from a reference to it; members are built in
    // the order of their declaration.
    test::RecordingActions actions_;
    CleanupScript script_{actions_};
};

// One run of the product section: the traces that are there, the calls expected in order, and the
// number the run returns.
struct ModeCase {
    RunMode mode;
    // Written exactly as the recorder writes the probing call, for example "RegKeyExists(HKU,K)";
    // that probe then finds its trace.
    std::vector<std::string> present;
    std::vector<std::string> calls;
    std::int32_t count;
    std::int32_t sharedCountChange;  // of SC_Shared, which the product's SC names
};

// The cases share one loaded script, so their order matters: the count of SC_Shared goes from 0 to
// -1 by the removal, stays there in the registry probe and returns to 0 in the file probe. That is
// why the change is compared and not the count itself. The file probe returns 2 for its two
// present traces; reading a version adds nothing.
TEST_F(Interpreter, EveryKeywordInEveryMode) {
    const ModeCase cases[] = {
        {Execute, {"FolderHasEntries(C:\\PROG\\TAVIK)"},
         {"DeleteFileInFolder(C:\\PROG\\DIR,@A.TXT)", "DeleteFolderTree(C:\\PROG\\TAVIK)",
          "DeleteFolderIfEmpty(C:\\PROG)", "RenameFileInFolder(C:\\WINDOWS,OLD.DLL,NEW.DLL)",
          "DeleteRegValue(HKLM,SOFTWARE\\OVRIN,INSTALLDIR)", "DeleteRegKeyTree(HKCU,SOFTWARE\\TAVIK)",
          "DeleteRegKeyTreeIfEmpty(HKLM,SOFTWARE\\OVRIN)", "UnregisterServer(C:\\WINDOWS\\SYSTEM\\TAVIK.OCX)",
          "RemoveMultiStringItem(HKLM,SYSTEM\\CONTROL,SHAREDDLLS,C:\\PROG\\X.DLL)",
          "CallRemoveDevice(C:\\PROG\\DRV.DLL)", "DeleteDriverSubkeys(HKLM,SYSTEM\\CLASS,DRIVERDESC,TAVIK DEVICE)",
          "SetRegValue(HKCU,SOFTWARE\\RUN,FLAG,7)"},
         0, -1},
        // The registry probe neither takes nor releases a reference, even with a trace found.
        {ProbeRegistry, {"RegKeyExists(HKCU,SOFTWARE\\TAVIK)"},
         {"RegValueExists(HKLM,SOFTWARE\\OVRIN,INSTALLDIR)", "RegKeyExists(HKCU,SOFTWARE\\TAVIK)"}, 1, 0},
        {ProbeFiles, {"FolderHasEntries(C:\\PROG\\TAVIK)", "FolderHasFile(C:\\WINDOWS,OLD.DLL)"},
         {"FolderHasFile(C:\\PROG\\DIR,@A.TXT)", "FolderHasEntries(C:\\PROG\\TAVIK)",
          "FolderHasFile(C:\\WINDOWS,OLD.DLL)", "GetFileVersionText(C:\\PROG\\TAVIK\\TAVIK.EXE)"},
         2, 1},
    };
    Load(test::kProductScript);
    for (const ModeCase& c : cases) {
        actions_.present = {c.present.begin(), c.present.end()};
        const std::int32_t shared = RefCount("SC_Shared");
        EXPECT_EQ(Run("Product", c.mode), c.count) << "mode " << c.mode;
        EXPECT_EQ(Join(actions_.calls), Join(c.calls)) << "mode " << c.mode;
        EXPECT_EQ(RefCount("SC_Shared") - shared, c.sharedCountChange) << "mode " << c.mode;
    }
}

// A removal reports no number of traces: with the same folder present, the file probe of the same
// section returns 1.
TEST_F(Interpreter, ExecuteReturnsZeroEvenWhenProbesWouldFind) {
    Load("-S\nX\n-P\nFILEKILLFOLDER @A\n");
    actions_.present = {"FolderHasEntries(C:\\PROG)"};
    EXPECT_EQ(Run("P", Execute), 0);
    EXPECT_EQ(Run("P", ProbeFiles), 1);
}

// A root name that is not known leaves the key of the command before in force. In P, XYZ keeps
// HKCU for B. The unknown keyword still sets HKU, which then serves C, and the REGKILLKEY that is
// too short to run still sets HKCR, which serves D. Q names no known root, so its commands get the
// null key whatever P ended with.
TEST_F(Interpreter, RootKeyCarriesOverWithinARunOnly) {
    Load("-S\nX\n"
         "-P\nREGKILLKEY HKEY_CURRENT_USER SOFTWARE\\A\nREGKILLKEY XYZ SOFTWARE\\B\n"
         "UNKNOWN HKEY_USERS\nREGKILLKEY hkey_whatever SOFTWARE\\C\nREGKILLKEY\nREGKILLKEY HKEY_CLASSES_ROOT\n"
         "REGKILLKEY X SOFTWARE\\D\n"
         "-Q\nREGKILLKEY XYZ SOFTWARE\\B\nREGKILLVALUE XYZ SOFTWARE\\B V\n");
    Run("P", Execute);
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteRegKeyTree(HKCU,SOFTWARE\\A)", "DeleteRegKeyTree(HKCU,SOFTWARE\\B)",
                                          "DeleteRegKeyTree(HKU,SOFTWARE\\C)", "DeleteRegKeyTree(HKCR,SOFTWARE\\D)"}));
    Run("Q", Execute);
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteRegKeyTree(null,SOFTWARE\\B)", "DeleteRegValue(null,SOFTWARE\\B,V)"}));
    Run("P", Execute);  // a second run starts from the null key again
    Run("Q", ProbeRegistry);
    EXPECT_EQ(Join(actions_.calls), Join({"RegKeyExists(null,SOFTWARE\\B)", "RegValueExists(null,SOFTWARE\\B,V)"}));
}

// Commands here lack at least one argument, and the three modes must skip them without a call. The
// bare SC has no name to look up.
TEST_F(Interpreter, ShortCommandsDoNothing) {
    Load("-S\nX\n-P\nFILEKILLFILE @A\nFILERENAME @A X\nREGKILLVALUE HKEY_USERS K\nREGKILLMULTI HKEY_USERS K V\n"
         "REGKILLDRIVER HKEY_USERS K V\nREGSETVALUE HKEY_USERS K V\nUNREG\nUNINSTALL\nGETVERSION\nSC\nFILEKILLFOLDER\n");
    for (RunMode mode : {Execute, ProbeRegistry, ProbeFiles}) {
        EXPECT_EQ(Run("P", mode), 0);
        EXPECT_TRUE(actions_.calls.empty()) << Join(actions_.calls);
    }
}

// One token too many is what an unquoted path with a blank leaves: its
// first part names something else, so the command runs in no mode.
TEST_F(Interpreter, LongCommandsDoNothing) {
    Load("-S\nX\n-P\nFILEKILLFOLDER @A\\Tavik Toolkit\nFILEKILLFOLDERE @A\\Tavik Toolkit\n"
         "FILEKILLFILE @A\\T A.DLL B\nFILERENAME @A X Y Z\nREGKILLVALUE HKEY_USERS K V W\nREGKILLKEY HKEY_USERS K L\n"
         "REGKILLKEYE HKEY_USERS K L\nREGKILLMULTI HKEY_USERS K V I J\nREGKILLDRIVER HKEY_USERS K V T U\n"
         "REGSETVALUE HKEY_USERS K V D E\nUNREG @A\\A B\nUNINSTALL @A\\A B\nGETVERSION @A\\A B\nSC SC_A B\n"
         "-SC_A\nFILEKILLFOLDER @A\\Shared\n");
    for (RunMode mode : {Execute, ProbeRegistry, ProbeFiles}) {
        // These traces are what the commands would find if the extra token were ignored. Without
        // them a count of 0 could just mean that nothing was there.
        actions_.present = {"FolderHasEntries(C:\\PROG\\TAVIK)", "FolderHasFile(C:\\PROG\\T,A.DLL)",
                            "RegKeyExists(HKU,K)", "RegValueExists(HKU,K,V)"};
        EXPECT_EQ(Run("P", mode), 0);
        EXPECT_TRUE(actions_.calls.empty()) << Join(actions_.calls);
    }
    // Had the SC with two names run, the removal would have lowered this count to -1.
    EXPECT_EQ(RefCount("SC_A"), 0);
    EXPECT_EQ(script_.sections[Index("P")].versionText, "");
}

// A section whose name starts with "SC_" in capitals returns 0 from both probes and makes no call,
// not even for its GETVERSION, yet it can be removed directly. The prefix is matched by case and
// in full: "sc_lower" and "SC" are probed like a product.
TEST_F(Interpreter, SharedSectionsAreNeverProbed) {
    Load("-S\nX\n-SC_Shared\nGETVERSION @A\\X.EXE\nFILEKILLFOLDER @A\nREGKILLKEY HKEY_USERS K\n"
         "-sc_lower\nFILEKILLFOLDER @A\n-SC\nFILEKILLFOLDER @A\n");
    actions_.present = {"FolderHasEntries(C:\\PROG)"};
    EXPECT_EQ(Run("SC_Shared", ProbeFiles), 0);
    EXPECT_EQ(Run("SC_Shared", ProbeRegistry), 0);
    EXPECT_TRUE(actions_.calls.empty());
    Run("SC_Shared", Execute);
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteFolderTree(C:\\PROG)", "DeleteRegKeyTree(HKU,K)"}));
    EXPECT_EQ(Run("sc_lower", ProbeFiles), 1);
    EXPECT_EQ(Run("SC", ProbeFiles), 1);
}

// Section S has index 0, so P is section 1, whose label is read here.
TEST_F(Interpreter, LastGetVersionWinsEvenWhenEmpty) {
    Load("-S\nX\n-P\nGETVERSION @A\\A.EXE\nGETVERSION @A\\B.EXE\n");
    actions_.versions = {{"C:\\PROG\\A.EXE", "1.0"}, {"C:\\PROG\\B.EXE", "2.0"}};
    Run("P", ProbeFiles);
    EXPECT_EQ(script_.GetSectionLabel(1), "[2.0]");
    // With B's version gone, the second GETVERSION stores an empty text over the "1.0" that the
    // first one read, so the label is empty and does not fall back to A.
    actions_.versions.erase("C:\\PROG\\B.EXE");
    Run("P", ProbeFiles);
    EXPECT_EQ(script_.GetSectionLabel(1), "");
    actions_.versions["C:\\PROG\\B.EXE"] = "3.0";
    Run("P", Execute);  // only the file probe reads versions
    EXPECT_EQ(script_.GetSectionLabel(1), "");
}

struct PlaceholderCase {
    const char* install;
    const char* token;
    const char* expanded;
};

// Tokens are read from left to right, and "@@" stands for one "@". So "@@W" gives "@" and a plain
// W, while "@@@W" gives "@" and then the Windows folder. An "@" before a letter that names no
// folder, or at the end, stays as it is. An install folder of a single character counts as unset,
// like an empty one, and its marker ends in two backslashes, which the token's own backslash
// follows.
TEST(Placeholders, EachIsReplacedOnceAndAnUnsetOneByItsMarker) {
    const PlaceholderCase cases[] = {
        {"C:\\PROG", "@A\\X", "C:\\PROG\\X"},
        {"", "@A\\X", "NO-A-\\\\\\X"},
        {"C", "@A\\X", "NO-A-\\\\\\X"},
        {"C:\\PROG", "@W@C@A", "C:\\WINDOWSC:\\STARTC:\\PROG"},
        {"C:\\PROG", "@@", "@"},
        {"C:\\PROG", "@@W", "@W"},
        {"C:\\PROG", "@@@W", "@C:\\WINDOWS"},
        {"C:\\PROG", "AB@", "AB@"},
        {"C:\\PROG", "@", "@"},
        {"C:\\PROG", "", ""},
        {"C:\\PROG", "@X@A", "@XC:\\PROG"},
        {"C:\\PROG", "X@", "X@"},
        {"D:\\@A", "@A\\@A", "D:\\@A\\D:\\@A"},  // inserted text is not scanned again
        {"C:\\PROG", "@w", "@w"},
    };
    test::RecordingActions actions;
    for (const PlaceholderCase& c : cases) {
        CleanupScript script(actions);
        script.windowsFolder = "C:\\WINDOWS";
        script.programsFolder = "C:\\START";
        script.installFolder = c.install;
        std::string token = c.token;
        script.ExpandPlaceholders(token);
        EXPECT_EQ(token, c.expanded) << "token " << c.token << " install " << c.install;
    }
    // No folder is set on this script, so the W and C placeholders give their markers too.
    CleanupScript unset(actions);
    std::string token = "@W@C";
    unset.ExpandPlaceholders(token);
    EXPECT_EQ(token, "NO-W-\\\\NO-C-\\\\");
}

// The quoted "@A @@" stays one argument with its blank and becomes "C:\PROG @". The last command
// has its placeholder where the keyword belongs and leads to no call.
TEST_F(Interpreter, PlaceholdersInEveryPositionButTheKeyword) {
    Load("-S\nX\n-P\nREGKILLMULTI HKEY_USERS @W @C \"@A @@\"\nREGSETVALUE HKEY_USERS @A\\K @W @C\n@W @A\n");
    Run("P", Execute);
    EXPECT_EQ(Join(actions_.calls), Join({"RemoveMultiStringItem(HKU,C:\\WINDOWS,C:\\START,C:\\PROG @)",
                                          "SetRegValue(HKU,C:\\PROG\\K,C:\\WINDOWS,C:\\START)"}));
    // Token 0 is the keyword and token 1 the root, so token 2 is the first placeholder. Expansion
    // must not write into the stored command, or a later run would keep using the folders of the
    // first.
    EXPECT_EQ(script_.sections[1].commands[0].tokens[2], "@W") << "the stored command stays as written";
}

// Shared components: references taken while probing files, released while removing.
const char kSharedScript[] =
    "-Setup\nX\n"
    "-Alpha\nFILEKILLFOLDER @A\\ALPHA\nSC SC_X\nFILEKILLFILE @A ALPHA.INI\n"
    "-Beta\nFILEKILLFOLDER @A\\BETA\nSC sc_x\nFILEKILLFILE @A BETA.INI\n"
    "-Gamma\nSC SC_X\nFILEKILLFOLDER @A\\GAMMA\nREGKILLKEY HKEY_LOCAL_MACHINE GAMMA\n"
    "-SC_X\nFILEKILLFOLDER @A\\SHARED\n"
    "-sc_X\nFILEKILLFOLDER @A\\SECOND\n";

// Gamma names SC_X before its folder trace, so at that point the run has found nothing and the
// count stays 0, although the run returns 1. Alpha has its folder first and takes the reference.
// The order of commands in a section therefore matters to the file probe.
TEST_F(Interpreter, ReferenceIsTakenOnlyAfterATraceInTheSameSection) {
    Load(kSharedScript);
    actions_.present = {"FolderHasEntries(C:\\PROG\\GAMMA)"};
    EXPECT_EQ(Run("Gamma", ProbeFiles), 1);
    EXPECT_EQ(RefCount("SC_X"), 0);
    actions_.present = {"FolderHasEntries(C:\\PROG\\ALPHA)"};
    Run("Alpha", ProbeFiles);
    EXPECT_EQ(RefCount("SC_X"), 1);
    EXPECT_EQ(RefCount("sc_X"), 0) << "the first of two names that differ only in case wins";
}

// References are counted per probe pass, not per product: probing Alpha twice leaves 2, and one
// removal brings that down to 1, so the shared folder stays.
TEST_F(Interpreter, TwoProbePassesNeedTwoRemovals) {
    Load(kSharedScript);
    actions_.present = {"FolderHasEntries(C:\\PROG\\ALPHA)"};
    Run("Alpha", ProbeFiles);
    Run("Alpha", ProbeFiles);
    EXPECT_EQ(RefCount("SC_X"), 2);
    Run("Alpha", Execute);
    EXPECT_EQ(RefCount("SC_X"), 1);
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteFolderTree(C:\\PROG\\ALPHA)", "DeleteFileInFolder(C:\\PROG,ALPHA.INI)"}));
}

// Beta writes the name as sc_x and still reaches SC_X. The count goes from 2 to 1 with Alpha and
// to 0 with Beta, and the shared folder is deleted at that moment, between Beta's folder and
// Beta's own file.
TEST_F(Interpreter, SharedSectionGoesWithItsLastUserBeforeTheNextCommand) {
    Load(kSharedScript);
    actions_.present = {"FolderHasEntries(C:\\PROG\\ALPHA)", "FolderHasEntries(C:\\PROG\\BETA)"};
    Run("Alpha", ProbeFiles);
    Run("Beta", ProbeFiles);
    EXPECT_EQ(RefCount("SC_X"), 2);
    Run("Alpha", Execute);
    EXPECT_EQ(RefCount("SC_X"), 1);
    EXPECT_EQ(std::count(actions_.calls.begin(), actions_.calls.end(), "DeleteFolderTree(C:\\PROG\\SHARED)"), 0);
    Run("Beta", Execute);
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteFolderTree(C:\\PROG\\BETA)", "DeleteFolderTree(C:\\PROG\\SHARED)",
                                          "DeleteFileInFolder(C:\\PROG,BETA.INI)"}));
    EXPECT_EQ(RefCount("SC_X"), 0);
}

// A release does not ask who took the reference. It lowers the count by one for the product being
// removed, whether or not that product's probe had raised it.
TEST_F(Interpreter, ProductListedByRegistryTracesStillReleases) {
    Load(kSharedScript);
    actions_.present = {"FolderHasEntries(C:\\PROG\\ALPHA)"};
    Run("Alpha", ProbeFiles);  // Alpha holds the only reference
    actions_.present = {};
    Run("Beta", ProbeFiles);   // no file traces: no reference
    EXPECT_EQ(RefCount("SC_X"), 1);
    Run("Beta", Execute);      // yet removing it lowers the count to 0
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteFolderTree(C:\\PROG\\BETA)", "DeleteFolderTree(C:\\PROG\\SHARED)",
                                          "DeleteFileInFolder(C:\\PROG,BETA.INI)"}));
    // The count goes from 0 to -1 here. A shared section runs when a release brings its count to
    // exactly 0, not when it is at or below 0.
    Run("Alpha", Execute);     // below zero nothing runs
    EXPECT_EQ(RefCount("SC_X"), -1);
    EXPECT_EQ(std::count(actions_.calls.begin(), actions_.calls.end(), "DeleteFolderTree(C:\\PROG\\SHARED)"), 0);
}

// An SC that names no section is passed over in both modes: it adds nothing to the probe's count
// of 1 and makes no call when removing.
TEST_F(Interpreter, UnknownSharedNameDoesNothing) {
    Load("-S\nX\n-P\nFILEKILLFOLDER @A\nSC SC_NONE\n");
    actions_.present = {"FolderHasEntries(C:\\PROG)"};
    EXPECT_EQ(Run("P", ProbeFiles), 1);
    Run("P", Execute);
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteFolderTree(C:\\PROG)"}));
}

TEST_F(Interpreter, CyclesOfSharedSectionsEnd) {
    Load("-S\nX\n"
         "-P\nFILEKILLFOLDER @A\nSC SC_A\nSC SC_B\n"
         "-SC_A\nSC SC_B\nSC SC_A\nFILEKILLFILE @A A\n"
         "-SC_B\nSC SC_A\nFILEKILLFILE @A B\n");
    actions_.present = {"FolderHasEntries(C:\\PROG)"};
    Run("P", ProbeFiles);
    // Both references come from P's own SC commands, which follow its folder trace.
    ASSERT_EQ(RefCount("SC_A"), 1);
    ASSERT_EQ(RefCount("SC_B"), 1);
    // P brings SC_A to 0, which starts it; its first command brings SC_B to 0, which starts that.
    // SC_B's release takes SC_A to -1 and runs nothing, so file B goes first. Back in SC_A, the
    // release of itself gives -2, and then file A goes. P's last SC takes SC_B to -1. The counts
    // only fall during a removal, so a section cannot reach 0 a second time and the cycle ends.
    Run("P", Execute);
    EXPECT_EQ(Join(actions_.calls),
              Join({"DeleteFolderTree(C:\\PROG)", "DeleteFileInFolder(C:\\PROG,B)", "DeleteFileInFolder(C:\\PROG,A)"}));
    // Running the shared sections directly, as "Clean All" does, ends too.
    Run("SC_A", Execute);
    Run("SC_B", Execute);
    EXPECT_LT(RefCount("SC_A"), 0);
}

// Each run has its own current root key. SC_X starts with null for C, although P has set HKCU, and
// SC_Y starts with null for F, although SC_X has set HKU. On return the caller's key is back: HKU
// for E, then HKCU for B.
TEST_F(Interpreter, NestedRunsStartFromTheNullKeyAndLeaveTheirCallersKey) {
    Load("-S\nX\n"
         "-P\nREGKILLKEY HKEY_CURRENT_USER A\nSC SC_X\nREGKILLKEY XYZ B\n"
         "-SC_X\nREGKILLKEY XYZ C\nREGKILLKEY HKEY_USERS D\nSC SC_Y\nREGKILLKEY XYZ E\n"
         "-SC_Y\nREGKILLKEY XYZ F\n");
    // Gives the shared sections the count of 1 that a file probe would leave, so that the first
    // release of each one runs it.
    test::TakeOneReferenceEach(script_);
    Run("P", Execute);
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteRegKeyTree(HKCU,A)", "DeleteRegKeyTree(null,C)",
                                          "DeleteRegKeyTree(HKU,D)", "DeleteRegKeyTree(null,F)",
                                          "DeleteRegKeyTree(HKU,E)", "DeleteRegKeyTree(HKCU,B)"}));
}

// With no run in progress there is no later command to wait for, so the shared section has
// finished by the time the release returns.
TEST_F(Interpreter, ReleasingOutsideARunRunsTheSectionAtOnce) {
    Load(kSharedScript);
    test::TakeOneReferenceEach(script_);
    script_.ReleaseSectionReference("SC_X");
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteFolderTree(C:\\PROG\\SHARED)"}));
    Run("Alpha", Execute);  // the count is spent: Alpha's SC runs nothing
    EXPECT_EQ(std::count(actions_.calls.begin(), actions_.calls.end(), "DeleteFolderTree(C:\\PROG\\SHARED)"), 0);
}

// The stack of a worker thread holds a few thousand nested calls at most;
// a chain far longer runs whole, in the order of nested runs.
TEST_F(Interpreter, ChainOfTenThousandSharedSectionsRunsInOrder) {
    const int length = 10000;
    Load(test::SharedChainScript(length));
    test::TakeOneReferenceEach(script_);
    Run("Product", Execute);
    EXPECT_EQ(actions_.calls, test::SharedChainRemoval("C:\\PROG", length));
    // The shared sections start at index 2. ASSERT stops at the first wrong count, where EXPECT
    // could print thousands of failures.
    for (std::size_t i = 2; i < script_.sections.size(); ++i) ASSERT_EQ(script_.sections[i].refCount, 0) << i;
    Run("Product", Execute);  // every count went below zero: nothing shared runs again
    EXPECT_EQ(Join(actions_.calls), Join({"DeleteFileInFolder(C:\\PROG,BEFORE)", "DeleteFileInFolder(C:\\PROG,AFTER)"}));
}

// The first probe finds no section of that name. Parsing more text into the same script adds
// sections, and the next probe must find the new one, so a failed look-up must not be remembered
// past that. The count is 1 after two probes because the first had nothing to count, and of the
// two late names the earlier one wins.
TEST_F(Interpreter, SectionsAddedAfterALookUpAreFound) {
    Load("-S\nX\n-P\nFILEKILLFOLDER @A\nSC SC_LATE\n");
    actions_.present = {"FolderHasEntries(C:\\PROG)"};
    Run("P", ProbeFiles);  // looks the name up before the section exists
    test::ParseText(script_, "-SC_Late\nFILEKILLFOLDER @A\\LATE\n-sc_late\nFILEKILLFOLDER @A\\OTHER\n");
    Run("P", ProbeFiles);
    EXPECT_EQ(RefCount("SC_Late"), 1);
    EXPECT_EQ(RefCount("sc_late"), 0);
}

// Restores the code page a test chose, whatever the test does.
class NativeCodePage {
public:
    // Switches the page at once and keeps the one in force before, which UseNativeCodePage
    // returns. The destructor also runs when a failed ASSERT leaves the test early.
    explicit NativeCodePage(unsigned codePage) : previous_(UseNativeCodePage(codePage)) {}
    ~NativeCodePage() { UseNativeCodePage(previous_); }

private:
    unsigned previous_;
};

// In code page 932 the second byte of a character can have the value of "@": 0x83 0x40 is one
// character there. In 1252 the same bytes are two characters, the second a real "@" that can start
// a placeholder. The same tokens are therefore expanded under both pages, with a result for each.
TEST(Placeholders, DoubleByteCharactersAreSteppedOver) {
    for (unsigned codePage : {932u, 1252u}) {
        NativeCodePage chosen(codePage);
        for (const test::DoubleByteCase& c : test::PlaceholderCases()) {
            EXPECT_EQ(test::ExpandedWithDbcsFolders(c.token), codePage == 932 ? c.in932 : c.in1252)
                << "code page " << codePage << " token " << c.token;
        }
    }
}

TEST(Placeholders, DoubleByteScriptThroughParserAndInterpreter) {
    for (unsigned codePage : {932u, 1252u}) {
        // Must be in place before the script is parsed and stay until it has run, since both steps
        // read the text by the chosen page.
        NativeCodePage chosen(codePage);
        test::RecordingActions actions;
        CleanupScript script(actions);
        test::ParseText(script, test::kDoubleByteScript);
        script.SetInstallFolder(test::kDbcsInstall);
        script.RunSection(1, Execute);
        EXPECT_EQ(actions.calls, test::DoubleByteScriptCalls(codePage == 932)) << "code page " << codePage;
    }
}

// The length is above 65535, so a command position or trace count kept in 16 bits would show:
// 70000 would wrap to 4464.
TEST_F(Interpreter, LongSectionsRunEveryCommand) {
    std::string text = "-S\nX\n-P\n";
    for (int i = 0; i < 70000; ++i) text += "FILEKILLFOLDER @A\n";
    Load(text);
    actions_.present = {"FolderHasEntries(C:\\PROG)"};
    EXPECT_EQ(Run("P", ProbeFiles), 70000);
}

}  // namespace
}  // namespace ovrin

namespace ovrin {
namespace {

// Writes one line per event, so a test compares what a listener heard with
// what the run did, in order.
class HeardCommands : public RunObserver {
public:
    void BeforeCommand(const CommandEvent& e) override { heard.push_back("before " + Describe(e)); }
    void AfterCommand(const CommandEvent& e) override {
        // The number of calls recorded so far shows that the action itself came between the two
        // events: a command that acts raises it by one over the "after" line before.
        heard.push_back("after " + Describe(e) + " calls=" + std::to_string(actions->calls.size()));
    }
    void SkippedCommand(const CommandEvent& e, CommandSkip why) override {
        heard.push_back(std::string(why == CommandSkip::UnknownKeyword ? "unknown " : "length ") + Describe(e));
    }
    void ReferenceCountChanged(int section, std::int32_t count) override {
        heard.push_back("count " + std::to_string(section) + "=" + std::to_string(count));
    }
    // Gives "section:position", then the keyword and its arguments, then the root key in force.
    // Without a root the last part is left out, so a run that has not named one yet shows none.
    static std::string Describe(const CommandEvent& e) {
        std::string text = std::to_string(e.section) + ":" + std::to_string(e.position);
        for (const std::string& arg : e.args) text += " " + arg;
        if (e.root != RootKey::None) text += std::string(" root=") + RootKeyName(e.root);
        return text;
    }
    // Must be set before a command runs, since AfterCommand reads through it without a check; the
    // fixture's SetUp does so.
    const test::RecordingActions* actions = nullptr;
    std::vector<std::string> heard;
};

class ObservedInterpreter : public Interpreter {
protected:
    // GoogleTest calls this before the body of each test, so the observer is attached before Load
    // and hears the runs from their first command.
    void SetUp() override {
        observer_.actions = &actions_;
        script_.SetObserver(&observer_);
    }
    HeardCommands observer_;
};

// Positions count from 0 and include skipped commands, so BOGUS takes 2 and the folder with an
// unquoted blank, which makes one token too many, takes 3. Both are reported with a reason and
// have no before or after line.
TEST_F(ObservedInterpreter, HearsEachCommandAroundItsActionWithExpandedArguments) {
    Load("-Setup\nX\n-P\nFILEKILLFILE @A\\X A.TXT\nREGKILLKEY HKEY_CURRENT_USER Software\\@A\nBOGUS 1\n"
         "FILEKILLFOLDER C:\\Two Words\nSC SC_S\nFILEKILLFOLDER @W\\Y\n-SC_S\nUNREG @W\\S.DLL\n");
    // Set by hand in place of a file probe, so that the single SC in P brings it to 0 and starts
    // the section.
    script_.sections[Index("SC_S")].refCount = 1;
    Run("P", Execute);
    // The new count is heard between the before and after lines of the SC. That command's calls
    // stay at 2, because the shared section starts once the SC is done. Its UNREG shows no root,
    // as a nested run begins without one, and P's next command has its own root again.
    const std::vector<std::string> expected = {
        "before 1:0 FILEKILLFILE C:\\PROG\\X A.TXT",
        "after 1:0 FILEKILLFILE C:\\PROG\\X A.TXT calls=1",
        "before 1:1 REGKILLKEY HKEY_CURRENT_USER SOFTWARE\\C:\\PROG root=HKEY_CURRENT_USER",
        "after 1:1 REGKILLKEY HKEY_CURRENT_USER SOFTWARE\\C:\\PROG root=HKEY_CURRENT_USER calls=2",
        "unknown 1:2 BOGUS 1 root=HKEY_CURRENT_USER",
        "length 1:3 FILEKILLFOLDER C:\\TWO WORDS root=HKEY_CURRENT_USER",
        "before 1:4 SC SC_S root=HKEY_CURRENT_USER",
        "count 2=0",
        "after 1:4 SC SC_S root=HKEY_CURRENT_USER calls=2",
        // The shared section runs before the product's next command.
        "before 2:0 UNREG C:\\WINDOWS\\S.DLL",
        "after 2:0 UNREG C:\\WINDOWS\\S.DLL calls=3",
        "before 1:5 FILEKILLFOLDER C:\\WINDOWS\\Y root=HKEY_CURRENT_USER",
        "after 1:5 FILEKILLFOLDER C:\\WINDOWS\\Y root=HKEY_CURRENT_USER calls=4",
    };
    EXPECT_EQ(observer_.heard, expected);
}

// The listener hears the new count, not the change: section 2 goes to 1 in the first pass and to 2
// in the second, once each.
TEST_F(ObservedInterpreter, HearsReferencesTakenByTheFileProbe) {
    Load("-Setup\nX\n-P\nFILEKILLFOLDER @A\\TAVIK\nSC SC_S\n-SC_S\nUNREG @W\\S.DLL\n");
    actions_.present = {"FolderHasEntries(C:\\PROG\\TAVIK)"};
    Run("P", ProbeFiles);
    Run("P", ProbeFiles);
    EXPECT_EQ(std::count(observer_.heard.begin(), observer_.heard.end(), "count 2=1"), 1);
    EXPECT_EQ(std::count(observer_.heard.begin(), observer_.heard.end(), "count 2=2"), 1);
}

// A listener tells which probe found its trace by the count before and
// after it: each found trace raises it by one, a miss and an uncounted
// GETVERSION leave it.
class HeardTraces : public RunObserver {
public:
    void BeforeCommand(const CommandEvent& e) override { before = e.traces != nullptr ? *e.traces : -1; }
    void AfterCommand(const CommandEvent& e) override {
        heard.push_back(e.args[0] + " " + std::to_string(before) + "->" +
                        (e.traces != nullptr ? std::to_string(*e.traces) : std::string("none")));
    }
    std::int32_t before = -1;
    std::vector<std::string> heard;
};

struct TraceCountCase {
    RunMode mode;
    std::vector<std::string> heard;
};

TEST_F(Interpreter, ObserverSeesTheTraceCountAroundEachProbe) {
    Load("-Setup\nX\n-P\nREGKILLKEY HKEY_LOCAL_MACHINE SOFTWARE\\A\nREGKILLKEY HKEY_LOCAL_MACHINE SOFTWARE\\B\n"
         "FILEKILLFOLDER @A\\TAVIK\nGETVERSION @A\\T.EXE\nFILEKILLFOLDER @A\\GONE\n");
    actions_.present = {"RegKeyExists(HKLM,SOFTWARE\\B)", "FolderHasEntries(C:\\PROG\\TAVIK)"};
    const TraceCountCase cases[] = {
        {ProbeRegistry,
         {"REGKILLKEY 0->0", "REGKILLKEY 0->1", "FILEKILLFOLDER 1->1", "GETVERSION 1->1", "FILEKILLFOLDER 1->1"}},
        {ProbeFiles,
         {"REGKILLKEY 0->0", "REGKILLKEY 0->0", "FILEKILLFOLDER 0->1", "GETVERSION 1->1", "FILEKILLFOLDER 1->1"}},
    };
    for (const TraceCountCase& row : cases) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        HeardTraces observer;
        script_.SetObserver(&observer);
        EXPECT_EQ(1, Run("P", row.mode));
        script_.SetObserver(nullptr);
        EXPECT_EQ(row.heard, observer.heard);
    }
}

}  // namespace
}  // namespace ovrin
