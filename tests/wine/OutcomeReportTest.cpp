// What the actions tell the run's report, item by item, from their choke
// points: the guards, the deletions, the registry deletions and the
// deletion at restart. The report is the log's only source for outcomes.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/ErrorText.h"
#include "actions/FileActions.h"
#include "actions/RegistryActions.h"
#include "script/CommandOutcome.h"
#include "script/PathRules.h"
#include "script/ProtectedKeys.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/HeardOutcomes.h"
#include "tests/wine/RegistryTestKey.h"
#include "tests/wine/WineTestSupport.h"
#include "tests/wine/TestText.h"

namespace ovrin {
namespace {

using test::Heard;
using test::RecordingSink;
using test::ScratchFolder;
using test::TestRegistryKey;

using test::Upper;

// A list value written before the action, so that the sink hears only the action.
void SetList(const std::string& key, const std::string& data) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS) return;
    RegSetValueExA(opened, "List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(opened);
}

// One action on a fresh folder and a fresh key, and what it must tell.
struct OutcomeCase {
    const char* name;
    std::function<void(const std::string& folder, const std::string& key)> act;
    // Called after act, so it must build its list from the paths and not count on the files or
    // keys still being there.
    std::function<std::vector<Heard>(const std::string& folder, const std::string& key)> expected;
};

const OutcomeCase kOutcomeCases[] = {
    {"FileRemoved", [](const std::string& f, const std::string&) { DeleteFileInFolder(f, "a.txt"); },
     [](const std::string& f, const std::string&) { return std::vector<Heard>{{Outcome::Removed, f + "\\a.txt", ""}}; }},
    {"FileNotThere", [](const std::string& f, const std::string&) { DeleteFileInFolder(f, "none.txt"); },
     [](const std::string& f, const std::string&) {
         return std::vector<Heard>{{Outcome::NotThere, f + "\\none.txt", ""}};
     }},
    {"FileInAMissingFolderNotThere",
     [](const std::string& f, const std::string&) { DeleteFileInFolder(f + "\\gone", "a.txt"); },
     [](const std::string& f, const std::string&) {
         return std::vector<Heard>{{Outcome::NotThere, f + "\\gone\\a.txt", ""}};
     }},
    {"RelativeFolderRefused", [](const std::string&, const std::string&) { DeleteFileInFolder("Tavik", "a.txt"); },
     [](const std::string&, const std::string&) {
         return std::vector<Heard>{{Outcome::Refused, "Tavik", DescribeRefusal(RefusePath("Tavik"))}};
     }},
    {"ProtectedFolderRefused", [](const std::string&, const std::string&) { DeleteFolderTree("C:\\windows"); },
     [](const std::string&, const std::string&) {
         return std::vector<Heard>{{Outcome::Refused, "C:\\windows", "a protected folder"}};
     }},
    {"TreeRemoved", [](const std::string& f, const std::string&) { DeleteFolderTree(f + "\\sub"); },
     [](const std::string& f, const std::string&) {
         return std::vector<Heard>{{Outcome::Removed, f + "\\sub\\b.txt", ""}, {Outcome::Removed, f + "\\sub", ""}};
     }},
    // A folder that is not there is told as a key that is not there.
    {"TreeNotThere", [](const std::string& f, const std::string&) { DeleteFolderTree(f + "\\gone"); },
     [](const std::string& f, const std::string&) { return std::vector<Heard>{{Outcome::NotThere, f + "\\gone", ""}}; }},
    {"FolderWithDataKept", [](const std::string& f, const std::string&) { DeleteFolderIfEmpty(f + "\\sub"); },
     // The command reads its folder upper-cased.
     [](const std::string& f, const std::string&) { return std::vector<Heard>{{Outcome::Kept, Upper(f + "\\sub"), ""}}; }},
    {"KeyRemoved", [](const std::string&, const std::string& k) { DeleteRegKeyTree(HKEY_CURRENT_USER, k + "\\Sub"); },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{{Outcome::Removed, "HKEY_CURRENT_USER\\" + k + "\\Sub", ""}};
     }},
    {"KeyNotThere", [](const std::string&, const std::string& k) { DeleteRegKeyTree(HKEY_CURRENT_USER, k + "\\None"); },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{{Outcome::NotThere, "HKEY_CURRENT_USER\\" + k + "\\None", ""}};
     }},
    {"ProtectedKeyRefused", [](const std::string&, const std::string&) { DeleteRegKeyTree(HKEY_LOCAL_MACHINE, "SOFTWARE"); },
     [](const std::string&, const std::string&) {
         return std::vector<Heard>{{Outcome::Refused, "HKEY_LOCAL_MACHINE\\SOFTWARE",
                                    DescribeRefusal(RefuseKeyTree(RootKey::LocalMachine, "SOFTWARE"))}};
     }},
    {"ValueRemoved", [](const std::string&, const std::string& k) { DeleteRegValue(HKEY_CURRENT_USER, k + "\\Sub", "Name"); },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{{Outcome::Removed, "HKEY_CURRENT_USER\\" + k + "\\Sub, value \"Name\"", ""}};
     }},
    {"ValueNotThere", [](const std::string&, const std::string& k) { DeleteRegValue(HKEY_CURRENT_USER, k + "\\Sub", "None"); },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{{Outcome::NotThere, "HKEY_CURRENT_USER\\" + k + "\\Sub, value \"None\"", ""}};
     }},
    // A single-text value equal to the item goes whole, and is told so.
    {"TextValueOfTheItemRemoved",
     [](const std::string&, const std::string& k) { RemoveMultiStringItem(HKEY_CURRENT_USER, k + "\\Sub", "Name", "X"); },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{{Outcome::Removed, "HKEY_CURRENT_USER\\" + k + "\\Sub, value \"Name\"", ""}};
     }},
    {"ListEntryRemoved",
     [](const std::string&, const std::string& k) {
         SetList(k + "\\Sub", std::string("a\0b\0\0", 5));
         RemoveMultiStringItem(HKEY_CURRENT_USER, k + "\\Sub", "List", "a");
     },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{
             {Outcome::Removed, "HKEY_CURRENT_USER\\" + k + "\\Sub, value \"List\", entry \"a\"", ""}};
     }},
    {"LastListEntryRemoved",
     [](const std::string&, const std::string& k) {
         SetList(k + "\\Sub", std::string("a\0\0", 3));
         RemoveMultiStringItem(HKEY_CURRENT_USER, k + "\\Sub", "List", "a");
     },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{
             {Outcome::Removed, "HKEY_CURRENT_USER\\" + k + "\\Sub, value \"List\", entry \"a\"", ""}};
     }},
    {"ListEntryNotThere",
     [](const std::string&, const std::string& k) {
         SetList(k + "\\Sub", std::string("a\0\0", 3));
         RemoveMultiStringItem(HKEY_CURRENT_USER, k + "\\Sub", "List", "z");
     },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{
             {Outcome::NotThere, "HKEY_CURRENT_USER\\" + k + "\\Sub, value \"List\", entry \"z\"", ""}};
     }},
    {"OtherTextLeftUntold",
     [](const std::string&, const std::string& k) { RemoveMultiStringItem(HKEY_CURRENT_USER, k + "\\Sub", "Name", "y"); },
     [](const std::string&, const std::string&) { return std::vector<Heard>{}; }},
    {"ValueSet", [](const std::string&, const std::string& k) { SetRegValue(HKEY_CURRENT_USER, k + "\\Sub", "Flag", "1"); },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{{Outcome::Changed, "HKEY_CURRENT_USER\\" + k + "\\Sub, value \"Flag\"", ""}};
     }},
    {"ValueNotSetInAMissingKey",
     [](const std::string&, const std::string& k) { SetRegValue(HKEY_CURRENT_USER, k + "\\None", "Flag", "1"); },
     [](const std::string&, const std::string& k) {
         return std::vector<Heard>{
             {Outcome::Left, "HKEY_CURRENT_USER\\" + k + "\\None, value \"Flag\"", "not written, " + ErrorText(ERROR_FILE_NOT_FOUND)}};
     }},
};

TEST(OutcomeReport, EachActionTellsWhatItDidToEachItem) {
    for (const OutcomeCase& row : kOutcomeCases) {
        SCOPED_TRACE(row.name);
        ScratchFolder scratch("outcomes");
        test::MakeTree(scratch.Path(), {"a.txt", "sub\\", "sub\\b.txt"});
        TestRegistryKey key("outcomes");
        key.Build({"Sub=Name"});
        // Declared last, so it is destroyed first and hears nothing from the cleanup of the key
        // and the folder.
        RecordingSink sink;
        row.act(scratch.Path(), key.Path());
        EXPECT_EQ(row.expected(scratch.Path(), key.Path()), sink.heard);
    }
}

// A held file whose prompt is cancelled: each failed attempt is told with
// its error, then the file is told as left.
TEST(OutcomeReport, HeldFileToldAsFailedThenLeft) {
    ScratchFolder scratch("outcomes");
    test::MakeTree(scratch.Path(), {"held.txt"});
    const std::string file = scratch.Path() + "\\held.txt";
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    test::RecordingPrompt prompt;
    RecordingSink sink;
    DeleteFileInFolder(scratch.Path(), "held.txt");
    CloseHandle(held);
    const std::vector<Heard> expected{{Outcome::Failed, file, ErrorText(ERROR_SHARING_VIOLATION)},
                                      {Outcome::Left, file, "it could not be deleted"}};
    EXPECT_EQ(expected, sink.heard);
}

// Nothing is told while no sink listens, and the actions work the same.
TEST(OutcomeReport, NoSinkHearsNothingAndChangesNothing) {
    ScratchFolder scratch("outcomes");
    test::MakeTree(scratch.Path(), {"a.txt"});
    // Also shows that the sinks of earlier tests in this process were taken out again.
    EXPECT_FALSE(OutcomesHeard());
    DeleteFileInFolder(scratch.Path(), "a.txt");
    EXPECT_FALSE(test::PathExists(scratch.Path() + "\\a.txt"));
}

}  // namespace
}  // namespace ovrin
