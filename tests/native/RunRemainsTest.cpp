// What a finished run left: the executed sections replayed with the
// remains probes, minus what the restart will delete.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "script/CleanupScript.h"
#include "script/RunRemains.h"
#include "tests/native/ProductScript.h"
#include "tests/native/RecordingActions.h"
#include "tests/native/ScriptFromText.h"

namespace ovrin {
namespace {

// The product script with a section after it that nothing runs.
const std::string kScript = std::string(test::kProductScript) +
                            "-Other\n"
                            "REGKILLKEY HKEY_CURRENT_USER Software\\Other\n";

// Every probe a replay of Product and SC_Shared makes, with the item each
// one names when it finds its trace.
struct ProbeCase {
    const char* probe;
    const char* item;
};

const ProbeCase kProbes[] = {
    {"FolderHasFile(C:\\PROG\\DIR,@A.TXT)", "C:\\PROG\\DIR\\@A.TXT"},
    {"FolderHasEntries(C:\\PROG\\TAVIK)", "C:\\PROG\\TAVIK"},
    {"RegValueRemains(HKLM,SOFTWARE\\OVRIN,INSTALLDIR)", "HKEY_LOCAL_MACHINE\\SOFTWARE\\OVRIN [INSTALLDIR]"},
    {"RegKeyRemains(HKCU,SOFTWARE\\TAVIK)", "HKEY_CURRENT_USER\\SOFTWARE\\TAVIK"},
    {"MultiStringItemRemains(HKLM,SYSTEM\\CONTROL,SHAREDDLLS,C:\\PROG\\X.DLL)",
     "HKEY_LOCAL_MACHINE\\SYSTEM\\CONTROL [SHAREDDLLS] C:\\PROG\\X.DLL"},
    {"DriverSubkeysRemain(HKLM,SYSTEM\\CLASS,DRIVERDESC,TAVIK DEVICE)",
     "HKEY_LOCAL_MACHINE\\SYSTEM\\CLASS [DRIVERDESC] TAVIK DEVICE"},
    {"FolderHasEntries(C:\\START\\TAVIK)", "C:\\START\\TAVIK"},
};

class Remains : public ::testing::Test {
protected:
    void SetUp() override {
        test::ParseText(script_, kScript);
        script_.windowsFolder = "C:\\WINDOWS";
        script_.programsFolder = "C:\\START";
    }
    // Runs Product (section 1) in Execute, which releases SC_Shared
    // (section 2) to 0 and runs it nested, then replays; returns the items.
    std::vector<std::string> RunAndReplay(const std::vector<std::string>& scheduled, RunRemains* out = nullptr) {
        script_.sections[2].refCount = 1;  // Product's reference on SC_Shared
        script_.RunSection(1, Execute);
        actions_.calls.clear();
        RunRemains remains(scheduled);
        script_.ListRemains(remains);
        if (out != nullptr) *out = remains;
        return remains.Items();
    }

    test::RecordingActions actions_;
    CleanupScript script_{actions_};
};

TEST_F(Remains, ExecuteRecordsEverySectionItRanNestedOnesIncluded) {
    script_.SetInstallFolder("C:\\PROG");
    script_.sections[2].refCount = 1;
    script_.RunSection(1, Execute);
    script_.RunSection(3, ProbeFiles);
    EXPECT_EQ((std::vector<int>{1, 2}), script_.executedSections);
}

TEST_F(Remains, EachFoundTraceIsNamedInRunOrderAndNothingIsChanged) {
    script_.SetInstallFolder("C:\\PROG");
    for (const ProbeCase& row : kProbes) actions_.present.insert(row.probe);
    const std::vector<std::string> items = RunAndReplay({});
    std::vector<std::string> expectedItems, expectedCalls;
    for (const ProbeCase& row : kProbes) {
        expectedItems.push_back(row.item);
        expectedCalls.push_back(row.probe);
    }
    EXPECT_EQ(expectedItems, items);
    EXPECT_EQ(expectedCalls, actions_.calls) << "probes only, once each, the unrun section never";
}

TEST_F(Remains, EachProbeAloneNamesItsItemAloneAndNothingFoundIsEmpty) {
    script_.SetInstallFolder("C:\\PROG");
    RunRemains nothing;
    RunAndReplay({}, &nothing);
    EXPECT_TRUE(nothing.Empty());
    for (const ProbeCase& row : kProbes) {
        SCOPED_TRACE(row.probe);
        actions_.present = {row.probe};
        script_.executedSections.clear();
        EXPECT_EQ(std::vector<std::string>{row.item}, RunAndReplay({}));
    }
}

TEST_F(Remains, ScheduledPathsDoNotCountWhateverTheirCase) {
    script_.SetInstallFolder("C:\\PROG");
    for (const ProbeCase& row : kProbes) actions_.present.insert(row.probe);
    const std::vector<std::string> items = RunAndReplay({"c:\\prog\\tavik", "C:\\PROG\\DIR\\@a.txt"});
    EXPECT_EQ(kProbes[2].item, items.at(0));
    EXPECT_EQ(std::size(kProbes) - 2, items.size());  // all but the two scheduled
}

TEST_F(Remains, ItemsAddedTwiceAreNamedOnce) {
    RunRemains remains;
    remains.Add("C:\\A\\B.TXT");
    remains.Add("c:\\a\\b.txt");
    remains.Add("C:\\A");
    EXPECT_EQ((std::vector<std::string>{"C:\\A\\B.TXT", "C:\\A"}), remains.Items());
}

// No install folder: every command under @A did not run, is not probed,
// and the account says the install folder was not known.
TEST_F(Remains, CommandsUnderAnUnsetInstallFolderCountAsNotDone) {
    RunRemains remains;
    const std::vector<std::string> items = RunAndReplay({}, &remains);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(remains.InstallFolderUnset());
    EXPECT_EQ(3, remains.NotRunCount()) << "FILEKILLFILE, FILEKILLFOLDER and REGKILLMULTI under @A";
    EXPECT_FALSE(remains.Empty());
    for (const std::string& call : actions_.calls) EXPECT_EQ(std::string::npos, call.find("NO-A-")) << call;
}

TEST_F(Remains, AnotherUnsetFolderNamesTheCommandsArgument) {
    script_.SetInstallFolder("C:\\PROG");
    script_.programsFolder.clear();
    RunRemains remains;
    EXPECT_EQ(std::vector<std::string>{"@C\\TAVIK"}, RunAndReplay({}, &remains));
    EXPECT_FALSE(remains.InstallFolderUnset());
}

TEST_F(Remains, AReplayOutsideTheAccountProbesNothing) {
    script_.SetInstallFolder("C:\\PROG");
    script_.programsFolder.clear();
    EXPECT_EQ(0, script_.RunSection(1, ProbeRemains));
    EXPECT_TRUE(actions_.calls.empty());
}

TEST_F(Remains, AReplayOfNothingRunFindsNothing) {
    script_.SetInstallFolder("C:\\PROG");
    for (const ProbeCase& row : kProbes) actions_.present.insert(row.probe);
    RunRemains remains;
    script_.ListRemains(remains);
    EXPECT_TRUE(remains.Empty());
    EXPECT_TRUE(actions_.calls.empty());
}

// A line too long to read holds back the commands after it: a run of
// their section counts each as not done and names its section and line,
// while the commands before the cut line ran; a section not run names none.
TEST(RemainsHeldBack, CommandsAfterACutLineCountAsNotDoneInTheirSection) {
    test::RecordingActions actions;
    CleanupScript script(actions);
    test::ParseText(script, "-Base\nX\n-Tavik\n"
                            "FILEKILLFOLDER C:\\PROG\\TAVIK\n"
                            "FILEKILLFILE C:\\PROG " + std::string(1100, 'x') + "\n"
                            "REGKILLKEY HKEY_CURRENT_USER SOFTWARE\\TAVIK\n"
                            "# a comment is no command\n"
                            "-Pakrit\n"
                            "FILEKILLFOLDER C:\\PROG\\PAKRIT\n"
                            "-Other\n"
                            + std::string(1100, 'y') + "\n");
    script.RunSection(1, Execute);
    script.RunSection(2, Execute);
    EXPECT_EQ((std::vector<std::string>{"DeleteFolderTree(C:\\PROG\\TAVIK)", "DeleteFolderTree(C:\\PROG\\PAKRIT)"}),
              actions.calls);
    RunRemains remains;
    script.ListRemains(remains);
    ASSERT_EQ(2u, remains.HeldBackLines().size());
    EXPECT_EQ("Tavik", remains.HeldBackLines()[0].section);
    EXPECT_EQ(5, remains.HeldBackLines()[0].line);
    EXPECT_EQ(6, remains.HeldBackLines()[1].line);
    EXPECT_EQ(2, remains.NotRunCount());
    EXPECT_TRUE(remains.Items().empty());
    EXPECT_FALSE(remains.Empty()) << "the run may not say it is complete";
}

}  // namespace
}  // namespace ovrin

namespace ovrin {
namespace {

// Another user's hive names what stays there with the words the account
// uses for the running user's: the root's name, the cleaned path, the
// value in brackets and the entry after it.
TEST(LeftRegistryText, NamesAnItemUnderAnyRootAsTheAccountDoes) {
    const std::string value = "INSTALLDIR";
    const std::string entry = "C:\\PROG\\X.DLL";
    struct Row {
        const char* root;
        const char* path;
        const std::string* value;
        const std::string* text;
        const char* expected;
    };
    const Row rows[] = {
        {"HKEY_CURRENT_USER", "SOFTWARE\\TAVIK", nullptr, nullptr, "HKEY_CURRENT_USER\\SOFTWARE\\TAVIK"},
        {"HKEY_USERS\\S-1-5-21-1-2-3-1001", "\\SOFTWARE\\\\TAVIK\\", nullptr, nullptr,
         "HKEY_USERS\\S-1-5-21-1-2-3-1001\\SOFTWARE\\TAVIK"},
        {"HKEY_USERS\\bob", "SOFTWARE\\OVRIN", &value, nullptr, "HKEY_USERS\\bob\\SOFTWARE\\OVRIN [INSTALLDIR]"},
        {"HKEY_USERS\\bob", "SYSTEM\\CONTROL", &value, &entry,
         "HKEY_USERS\\bob\\SYSTEM\\CONTROL [INSTALLDIR] C:\\PROG\\X.DLL"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.expected, LeftRegistryText(row.root, row.path, row.value, row.text)) << row.path;
    }
}

}  // namespace
}  // namespace ovrin
