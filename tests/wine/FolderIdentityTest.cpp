// The folder ids the check before entering a folder compares: a set of
// them answers for a folder however its path spells it, and tells apart
// ids that share a file index but not a volume.
#include <gtest/gtest.h>
#include <windows.h>

#include "actions/FolderIdentity.h"
#include "script/ScriptText.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

class FolderIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDirectoryA((scratch_ / "Kept").c_str(), nullptr);
        CreateDirectoryA((scratch_ / "Other").c_str(), nullptr);
        test::WriteBytes(scratch_ / "File.txt", "x");
        link_ = scratch_ / "Second name";
        linked_ = test::MakeUnixLink(test::UnixPath(scratch_ / "Kept"), test::UnixPath(link_), link_);
    }
    void TearDown() override {
        if (linked_) test::RemoveUnixLink(test::UnixPath(link_), link_);
    }

    test::ScratchFolder scratch_{"folder-identity"};
    std::string link_;
    bool linked_ = false;
};

TEST_F(FolderIdentity, ASetHoldsAFolderByAnyOfItsNames) {
    ASSERT_TRUE(CanReadFolderIds()) << "the tests run on the NT family";
    FolderId kept;
    ASSERT_TRUE(ReadFolderId(scratch_ / "Kept", kept));
    FolderIdSet set;
    EXPECT_FALSE(set.HoldsFolderAt(scratch_ / "Kept")) << "an empty set holds nothing";
    set.Insert(kept);
    ASSERT_TRUE(linked_);
    const struct {
        std::string path;
        bool held;
    } rows[] = {
        {scratch_ / "Kept", true},
        {UpperCopy(scratch_ / "Kept"), true},
        {scratch_ / "Kept\\", true},
        {link_, true},  // a second name no text compare sees
        {scratch_ / "Other", false},
        {scratch_ / "File.txt", false},
        {scratch_ / "Missing", false},
        {scratch_.Path(), false},
    };
    for (const auto& row : rows) EXPECT_EQ(set.HoldsFolderAt(row.path), row.held) << row.path;
}

TEST_F(FolderIdentity, TheVolumeCountsAsWellAsTheFileIndex) {
    FolderId kept;
    ASSERT_TRUE(ReadFolderId(scratch_ / "Kept", kept));
    FolderIdSet set;
    set.Insert(FolderId{kept.volumeSerial + 1, kept.indexHigh, kept.indexLow});
    EXPECT_FALSE(set.HoldsFolderAt(scratch_ / "Kept"));
    set.Insert(FolderId{kept.volumeSerial, kept.indexHigh, kept.indexLow + 1});
    EXPECT_FALSE(set.HoldsFolderAt(scratch_ / "Kept"));
    set.Insert(kept);
    EXPECT_TRUE(set.HoldsFolderAt(scratch_ / "Kept"));
}

}  // namespace
}  // namespace ovrin
