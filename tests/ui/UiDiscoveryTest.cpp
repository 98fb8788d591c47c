// Finding the install folder from the registry's candidates, and the
// product list filled for it.
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// One product per install folder, so the list tells which folder won.
const char kScript[] =
    "-Base\n"
    "FILEKILLFOLDER @A\\Tavik\n"
    "-Tavik\n"
    "FILEKILLFOLDER @A\\Tavik\n";

struct CandidateValue {
    Candidate candidate;
    const char* value;  // "%" stands for the test's root folder
};

struct DiscoveryCase {
    const char* name;
    std::vector<CandidateValue> values;
    const char* acceptedFolder;  // below the root; nullptr: none accepted
};

const DiscoveryCase kCases[] = {
    {"OutputPathLosesItsLastFolder", {{OutputPath, "%\\one\\Shared"}}, "one"},
    {"OutputPathWithTrailingBackslash", {{OutputPath, "%\\one\\Shared\\"}}, "one"},
    {"AppPathLosesFileAndProgramFolder", {{Velmora, "%\\one\\Velmora\\velmora.exe"}}, "one"},
    {"LastAppPathIsTriedToo", {{Tavik, "%\\one\\Tavik\\tavik.exe"}}, "one"},
    {"FirstAcceptedCandidateWins",
     {{Pakrit, "%\\two\\Pakrit\\pakrit.exe"}, {Sarnix, "%\\one\\Sarnix\\sarnix.exe"}},
     "two"},
    {"RejectedCandidateIsPassedOver",
     {{OutputPath, "%\\empty\\Shared"}, {Kolmet, "%\\one\\Kolmet\\kolmet.exe"}},
     "one"},
    {"ValueWithoutBackslashIsSkipped",
     {{Drubel, "drubel.exe"}, {Vimara, "%\\two\\Vimara\\vimara.exe"}},
     "two"},
    {"NoCandidateAccepted", {{OutputPath, "%\\empty\\Shared"}}, nullptr},
};

std::string WithRoot(const std::string& text, const std::string& root) {
    std::string result;
    for (char c : text) result += c == '%' ? root : std::string(1, c);
    return result;
}

class UiDiscovery : public UiTest {};
class UiDiscoveryCandidates : public UiTest, public ::testing::WithParamInterface<DiscoveryCase> {};

TEST_P(UiDiscoveryCandidates, AreTriedInTheirOrder) {
    const DiscoveryCase& row = GetParam();
    // Folders "one" and "two" hold a product subfolder; in "empty" a
    // file stands where a subfolder would.
    MakeFile("one\\Tavik\\tavik.exe");
    MakeFile("two\\Tavik\\tavik.exe");
    MakeFile("empty\\Lintrap");
    WriteScript(kScript);
    for (const CandidateValue& value : row.values) {
        SetCandidate(value.candidate, WithRoot(value.value, Root()));
    }

    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    if (row.acceptedFolder != nullptr) {
        EXPECT_EQ(Root() + "\\" + row.acceptedFolder, robot::Text(dialog.pathText));
        EXPECT_EQ(std::vector<std::string>{"Tavik    "}, robot::ListItems(dialog.list));
    } else {
        EXPECT_EQ("", robot::Text(dialog.pathText));
        EXPECT_TRUE(robot::ListItems(dialog.list).empty());
    }
    Exit(tool, dialog);
}

INSTANTIATE_TEST_SUITE_P(Candidates, UiDiscoveryCandidates, ::testing::ValuesIn(kCases), RowName());

// Which sections are listed, with which text and item data.
TEST_F(UiDiscovery, ProductListShowsSectionsWithTraces) {
    MakeFile("inst\\Tavik\\tavik.exe");
    // A file whose version resource the label shows: the tool itself.
    ASSERT_TRUE(CopyFileA(robot::ToolPath().c_str(), (Root() + "\\inst\\Tavik\\ver.exe").c_str(),
                          FALSE));
    const std::string registryOnly = MakeRegistryKey("RegistryOnly");
    WriteScript(
        "-Base\n"
        "FILEKILLFOLDER @A\\Tavik\n"                  // section 0: never listed
        "-Tavik Suite\n"
        "FILEKILLFOLDER @A\\Tavik\n"
        "GETVERSION @A\\Tavik\\ver.exe\n"
        "-Registry Only\n"
        "REGKILLKEY HKEY_LOCAL_MACHINE " + registryOnly + "\n"
        "-Absent\n"
        "FILEKILLFOLDER @A\\Nothing\n"
        "REGKILLKEY HKEY_LOCAL_MACHINE SOFTWARE\\OvrinUiTest\\Missing\n"
        "-SC_Shared\n"
        "FILEKILLFOLDER @A\\Tavik\n"                  // shared: never probed
        "-Files Only\n"
        "FILEKILLFILE @A\\Tavik tavik.exe\n");
    SetCandidate(OutputPath, Root() + "\\inst\\Shared");

    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    const std::vector<std::string> expected = {"Tavik Suite    [1, 1, 1, 0]", "Registry Only    ",
                                               "Files Only    "};
    EXPECT_EQ(expected, robot::ListItems(dialog.list));
    const LRESULT sections[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sections[i], robot::ItemData(dialog.list, i)) << "item " << i;
        EXPECT_EQ(0, robot::ItemCheck(dialog.list, i)) << "item " << i;
    }
    Exit(tool, dialog);
}

// Registry traces alone do not make a list: without an accepted folder
// nothing is listed.
TEST_F(UiDiscovery, NothingListedWithoutInstallFolder) {
    const std::string key = MakeRegistryKey("Present");
    WriteScript("-Base\nX\n-Product\nREGKILLKEY HKEY_LOCAL_MACHINE " + key + "\n");
    robot::ToolProcess tool(WorkFolder());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd);
    EXPECT_TRUE(robot::ListItems(dialog.list).empty());
    EXPECT_EQ("", robot::Text(dialog.pathText));
    Exit(tool, dialog);
}

// A script with section 0 only, and one without sections: nothing to list.
TEST_F(UiDiscovery, ScriptsWithoutProducts) {
    MakeFile("inst\\Tavik\\tavik.exe");
    SetCandidate(OutputPath, Root() + "\\inst\\Shared");
    for (const char* script : {"-Only\nFILEKILLFOLDER @A\\Tavik\n", "# nothing\n"}) {
        SCOPED_TRACE(script);
        WriteScript(script);
        robot::ToolProcess tool(WorkFolder());
        MainDialog dialog = WaitForMainDialog(tool);
        ASSERT_NE(nullptr, dialog.hwnd);
        EXPECT_EQ(Root() + "\\inst", robot::Text(dialog.pathText));
        EXPECT_TRUE(robot::ListItems(dialog.list).empty());
        Exit(tool, dialog);
    }
}

}  // namespace
}  // namespace uitest
