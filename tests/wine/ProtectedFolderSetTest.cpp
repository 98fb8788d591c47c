// The two halves of the folder guard, each on its own: the folders that
// hold a protected folder are protected too, and a walk checks every folder
// before it enters it, so that a protected folder it meets below an
// ordinary one (moved there, or reached by an alias) stays.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "actions/FileActions.h"
#include "actions/FolderIdentity.h"
#include "actions/ProtectedFolder.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

std::string Parent(const std::string& folder) {
    const std::size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos || slash < 3 ? std::string() : folder.substr(0, slash);
}

// Runs on the 95 family too (the wine-98 suite's filter takes it).
TEST(FileActionsProtected, EveryFolderAboveAListedOne) {
    for (const std::string& listed : ListProtectedFolders()) {
        for (std::string above = Parent(listed); !above.empty(); above = Parent(above)) {
            EXPECT_TRUE(IsProtectedFolder(above)) << above << " holds " << listed;
        }
    }
}

// A profile folder nothing uses here, moved below an ordinary folder for
// the test and moved back after it: only its identity tells what it is.
TEST(ProtectedFolderIdentity, MovedBelowAnOrdinaryFolderItIsNotEntered) {
    if (!CanReadFolderIds()) GTEST_SKIP() << "folders have no identity on the 95 family";
    std::string contacts;
    for (const std::string& listed : ListProtectedFolders()) {
        if (listed.size() > 9 && listed.compare(listed.size() - 9, 9, "\\CONTACTS") == 0) contacts = listed;
    }
    ASSERT_FALSE(contacts.empty()) << "no Contacts folder in the list";
    ASSERT_TRUE(test::PathExists(contacts));
    test::ScratchFolder scratch("moved-protected");
    const std::string ordinary = scratch / "Ordinary";
    const std::string moved = ordinary + "\\Contacts";
    ASSERT_TRUE(CreateDirectoryA(ordinary.c_str(), nullptr));
    test::WriteBytes(ordinary + "\\product.txt", "x");
    test::WriteBytes(contacts + "\\keep.txt", "keep");
    ASSERT_TRUE(MoveFileA(contacts.c_str(), moved.c_str()));

    test::RecordingPrompt prompt;
    DeleteFolderTree(ordinary);
    const bool kept = test::PathExists(moved + "\\keep.txt");
    const bool productGone = !test::PathExists(ordinary + "\\product.txt");
    if (!MoveFileA(moved.c_str(), contacts.c_str())) CreateDirectoryA(contacts.c_str(), nullptr);
    DeleteFileA((contacts + "\\keep.txt").c_str());

    EXPECT_TRUE(kept) << "the walk entered the protected folder";
    EXPECT_TRUE(productGone) << "the rest of the tree goes";
    EXPECT_TRUE(prompt.Asked().empty());
}

}  // namespace
}  // namespace ovrin
