// Removing a folder once it is empty, with the lone "Shared" subfolder of an
// Ovrin folder cleared away first.
#include <gtest/gtest.h>
#include <windows.h>

#include "actions/FileActions.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/WineTestSupport.h"
#include "tests/wine/TestText.h"

namespace ovrin {
namespace {

using test::MakeTree;
using test::PathExists;

// One row drives one run: the tree to build, the spelling handed to the call, and what must be
// left afterwards. Paths in the last two lists are only worth giving when the folder itself stays.
struct IfEmptyCase {
    const char* name;
    const char* folder;                    // under the scratch folder
    const char* argumentSuffix;            // appended to the folder's path
    std::vector<std::string> contents;     // relative to the folder
    bool folderRemains;
    std::vector<std::string> remaining;    // relative to the folder
    // Defaults to empty so that a row can leave it out; only a row whose folder stays while
    // something inside it goes needs it.
    std::vector<std::string> gone = {};    // relative to the folder
};

// Files beside Shared do not save it, but a second subfolder does: with readme.txt next to it
// Shared goes and the folder stays, while with Tavik next to it both stay. The suffix test is on
// the text passed in, so "Ovrin\" does not match, Shared is kept, and the folder is then not
// empty.
const IfEmptyCase kIfEmptyCases[] = {
    {"LoneSharedGoesThenTheFolder", "Ovrin", "", {"Shared\\", "Shared\\Sub\\", "Shared\\Sub\\a.dll", "Shared\\b.ini"},
     false, {}},
    {"FolderWithAFileStays", "Ovrin", "", {"Shared\\", "Shared\\a.dll", "readme.txt"}, true, {"readme.txt"},
     {"Shared"}},
    {"SharedBesideTavikStays", "Ovrin", "", {"Shared\\", "Shared\\a.dll", "Tavik\\"}, true,
     {"Shared\\a.dll", "Tavik"}},
    {"UpperCaseSharedStays", "Ovrin", "", {"SHARED\\", "SHARED\\a.dll"}, true, {"SHARED\\a.dll"}},
    {"AnyPathEndingInOvrin", "XOVRIN", "", {"Shared\\", "Shared\\a.dll"}, false, {}},
    {"OtherNameKeepsShared", "Tools", "", {"Shared\\", "Shared\\a.dll"}, true, {"Shared\\a.dll"}},
    {"TrailingBackslashFailsTheSuffix", "Ovrin", "\\", {"Shared\\", "Shared\\a.dll"}, true,
     {"Shared\\a.dll"}},
    {"EmptyFolderGoes", "Plain", "", {}, false, {}},
    {"FolderWithAFileOnlyStays", "Plain", "", {"keep.txt"}, true, {"keep.txt"}},
};

class IfEmpty : public ::testing::TestWithParam<IfEmptyCase> {};

TEST_P(IfEmpty, RemovesOnlyWhatItShould) {
    const IfEmptyCase& row = GetParam();
    test::ScratchFolder scratch("file-ifempty");
    const std::string folder = scratch / row.folder;
    MakeTree(folder, row.contents);
    test::RecordingPrompt prompt;

    // The suffix goes only into the argument; the checks below use the plain path.
    DeleteFolderIfEmpty(folder + row.argumentSuffix);

    EXPECT_TRUE(prompt.Asked().empty());
    EXPECT_EQ(PathExists(folder), row.folderRemains);
    for (const std::string& kept : row.remaining) EXPECT_TRUE(PathExists(folder + "\\" + kept)) << kept;
    for (const std::string& removed : row.gone) EXPECT_FALSE(PathExists(folder + "\\" + removed)) << removed;
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(FileActions, IfEmpty, ::testing::ValuesIn(kIfEmptyCases),
                         [](const ::testing::TestParamInfo<IfEmptyCase>& info) { return info.param.name; });

// The prompt names the Shared tree under the upper-cased folder text.
TEST(FileActionsIfEmptyPrompt, NamesTheUpperCasedFolder) {
    test::ThreadLanguage english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    test::ScratchFolder scratch("file-ifempty");
    const std::string folder = scratch / "Ovrin";
    MakeTree(folder, {"Shared\\", "Shared\\held.dll"});
    // Share mode 0 makes the deletion of held.dll fail for as long as this handle is open, which
    // brings up the prompt.
    HANDLE held = CreateFileA((folder + "\\Shared\\held.dll").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::string> asked;
    {
        test::RecordingPrompt prompt;
        DeleteFolderIfEmpty(folder);
        // Copied out because the prompt ends with this block.
        asked = prompt.Asked();
    }
    // Closed before the checks, since a failed ASSERT returns at once and would leave the file
    // held.
    CloseHandle(held);

    const std::string upper = test::Upper(folder);
    // Stops here unless there was exactly one question, so that asked[0] is valid.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], upper + "\\Shared\\held.dll");
    EXPECT_TRUE(PathExists(folder + "\\Shared\\held.dll"));
}

}  // namespace
}  // namespace ovrin
