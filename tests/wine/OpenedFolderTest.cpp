// The folder the tree walk holds open under Wine: what it lists, what it
// opens, what it removes and what it leaves, on Wine's real file system.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "actions/GuardedFileSystem.h"
#include "actions/OpenedFolder.h"
#include "actions/PathLinks.h"
#include "actions/Platform.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

// "Privet.txt" in Cyrillic: '?'s in code page 1252.
const wchar_t kCyrillic[] = L"\x041F\x0440\x0438\x0432\x0435\x0442.txt";

// Widens char by char without a code page, so it is right for ASCII paths only.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Leaves an empty file. The wide call is needed because the ANSI one cannot carry a name outside
// the code page.
bool MakeWideFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// A listed entry's path as the walk joins it: by its short name where it
// has one, which is how the walk reaches names it cannot join by the long one.
std::optional<CheckedPath> Joined(const CheckedPath& folder, const FolderEntry& entry, std::string& name) {
    name = entry.shortName.empty() ? entry.name : entry.shortName;
    return PathGuard::Entry(folder, folder, name);
}

using Listed = std::tuple<std::string, std::string, DWORD>;

// Makes two listings comparable whatever order they came in. The wide name is left out; the
// listing test checks it separately on the held listing.
std::vector<Listed> Sorted(const std::vector<FolderEntry>& entries) {
    std::vector<Listed> listed;
    for (const FolderEntry& entry : entries) listed.emplace_back(entry.name, entry.shortName, entry.attributes);
    std::sort(listed.begin(), listed.end());
    return listed;
}

// Compares the name exactly, case included. The pointer leads into `entries` and holds only while
// that vector is unchanged; null means the name was not listed.
const FolderEntry* Find(const std::vector<FolderEntry>& entries, const std::string& name) {
    for (const FolderEntry& entry : entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Wine's walk, whichever walk the run takes: its calls are what is tested.
class HeldFolder : public ::testing::Test {
protected:
    ScopedPlatform held_{WithWalk(MachinePlatform(), Walk::Held)};
    test::ScratchFolder scratch_{"opened-folder"};
};

// Lists the same folder once by its path and once through the held handle, and expects equal
// names, short names and attributes. The files cover the cases where the two could differ: long
// names, read-only, hidden and system attributes, and a name outside the code page.
TEST_F(HeldFolder, ListsWhatFindFirstFileListsByName) {
    test::WriteBytes(scratch_ / "plain.txt", "a");
    test::WriteBytes(scratch_ / "Mixed Case Long Name.Data", "b");
    test::WriteBytes(scratch_ / "read only.txt", "c");
    SetFileAttributesA((scratch_ / "read only.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    test::WriteBytes(scratch_ / "hidden.sys", "d");
    SetFileAttributesA((scratch_ / "hidden.sys").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    ASSERT_TRUE(CreateDirectoryA((scratch_ / "Sub Folder").c_str(), nullptr));
    ASSERT_TRUE(MakeWideFile(Wide(scratch_.Path()) + L"\\" + kCyrillic));
    const std::optional<CheckedPath> checked = PathGuard::Folder(scratch_.Path());
    ASSERT_TRUE(checked);
    const CheckedPath& folder = *checked;

    std::vector<FolderEntry> byPath;
    ASSERT_TRUE(ListFolderAt(folder, byPath));
    OpenedFolder opened(folder);
    ASSERT_NE(opened.Held(), INVALID_HANDLE_VALUE);
    std::vector<FolderEntry> held;
    ASSERT_TRUE(ListFolderAt(folder, opened, held));

    EXPECT_EQ(Sorted(held), Sorted(byPath));
    EXPECT_EQ(held.size(), 8u) << "five files, a folder, \".\" and \"..\"";
    for (const FolderEntry& entry : held) EXPECT_FALSE(entry.wideName.empty()) << entry.name;
    // Searched by the wide name, because the ANSI name has lost the letters and is only six '?'s
    // with the extension.
    const auto cyrillic = std::find_if(held.begin(), held.end(),
                                       [](const FolderEntry& entry) { return entry.wideName == kCyrillic; });
    EXPECT_NE(cyrillic, held.end()) << "the name as the system holds it";
}

// Opened through the parent, a folder link leads to its target: the walk
// must know that what opened is not the entry it listed.
TEST_F(HeldFolder, WhatALinkOpensIsNoEntryOfTheFolder) {
    ASSERT_TRUE(CreateDirectoryA((scratch_ / "Tree").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((scratch_ / "Tree\\Plain").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((scratch_ / "Elsewhere").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((Wide(scratch_ / "Tree") + L"\\" + kCyrillic).c_str(), nullptr));
    // The link is made with its target first, then its own place.
    ASSERT_TRUE(test::MakeUnixLink(test::UnixPath(scratch_ / "Elsewhere"), test::UnixPath(scratch_ / "Tree\\Link"),
                                   scratch_ / "Tree\\Link"));
    const std::optional<CheckedPath> checked = PathGuard::Folder(scratch_ / "Tree");
    ASSERT_TRUE(checked);
    const CheckedPath& tree = *checked;
    OpenedFolder parent(tree);
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListFolderAt(tree, parent, entries));

    struct Row {
        const char* listed;
        bool isEntry;
    };
    // The second row is the Cyrillic folder, found by its ANSI name but opened by way of Joined.
    // It shows that a folder reached by another name than its long one still counts as an entry.
    const Row rows[] = {{"Plain", true}, {"??????.txt", true}, {"Link", false}};
    for (const Row& row : rows) {
        const FolderEntry* entry = Find(entries, row.listed);
        ASSERT_NE(entry, nullptr) << row.listed;
        std::string joined;
        const std::optional<CheckedPath> path = Joined(tree, *entry, joined);
        ASSERT_TRUE(path) << row.listed;
        OpenedFolder opened(parent, *path, *entry, joined);
        // The link must open too: the difference lies in IsEntryOf, not in a failed open.
        EXPECT_NE(opened.Held(), INVALID_HANDLE_VALUE) << row.listed;
        EXPECT_EQ(opened.IsEntryOf(parent, *entry), row.isEntry) << row.listed;
    }
    EXPECT_TRUE(test::RemoveUnixLink(test::UnixPath(scratch_ / "Tree\\Link"), scratch_ / "Tree\\Link"));
}

// One open serves the look and the deletion: a link to a file stays with
// its target, a read-only file goes with the reset, a file another program
// holds without delete sharing stays and says why.
TEST_F(HeldFolder, DeletesAListedFileUnlessItIsALink) {
    ASSERT_TRUE(CreateDirectoryA((scratch_ / "Tree").c_str(), nullptr));
    test::WriteBytes(scratch_ / "document.txt", "the user's");
    test::WriteBytes(scratch_ / "Tree\\plain.txt", "p");
    test::WriteBytes(scratch_ / "Tree\\read only.txt", "r");
    SetFileAttributesA((scratch_ / "Tree\\read only.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    test::WriteBytes(scratch_ / "Tree\\held.txt", "h");
    ASSERT_TRUE(MakeWideFile(Wide(scratch_ / "Tree") + L"\\" + kCyrillic));
    ASSERT_TRUE(test::MakeUnixLink(test::UnixPath(scratch_ / "document.txt"),
                                   test::UnixPath(scratch_ / "Tree\\link.txt"), scratch_ / "Tree\\link.txt"));
    // Shares reading but not deletion, so an attempt to delete the file fails with
    // ERROR_SHARING_VIOLATION for as long as this handle is open.
    HANDLE holder = CreateFileA((scratch_ / "Tree\\held.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const std::optional<CheckedPath> checked = PathGuard::Folder(scratch_ / "Tree");
    ASSERT_TRUE(checked);
    const CheckedPath& tree = *checked;
    OpenedFolder opened(tree);
    const DisguisedFileLinks links(opened);
    // Without this the link row would prove nothing, as links could not be told from files.
    ASSERT_TRUE(links.CanTell());
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListFolderAt(tree, opened, entries));

    struct Row {
        const char* listed;
        bool reset;
        bool deleted;
        bool isLink;
        DWORD error;  // when not deleted and no link
    };
    // "read only.txt" asks for the reset, without which its attribute would stand in the way of
    // the deletion. "held.txt" asks for it too and must still fail, since a reset does not help
    // against another handle.
    const Row rows[] = {
        {"plain.txt", false, true, false, 0},
        {"read only.txt", true, true, false, 0},
        {"??????.txt", false, true, false, 0},
        {"link.txt", false, false, true, 0},
        {"held.txt", true, false, false, ERROR_SHARING_VIOLATION},
    };
    for (const Row& row : rows) {
        const FolderEntry* entry = Find(entries, row.listed);
        ASSERT_NE(entry, nullptr) << row.listed;
        std::string joined;
        const std::optional<CheckedPath> file = Joined(tree, *entry, joined);
        ASSERT_TRUE(file) << row.listed;
        // Starts as true so that the call has to write false for ordinary files; a value left
        // untouched would fail the check.
        bool isLink = true;
        const bool deleted = DeleteListedFileAt(*file, joined, entry->wideName, opened, links, row.reset, isLink);
        // Read straight after the call, before the checks below make system calls that could
        // overwrite it.
        const DWORD error = GetLastError();
        EXPECT_EQ(deleted, row.deleted) << row.listed;
        EXPECT_EQ(isLink, row.isLink) << row.listed;
        if (!row.deleted && !row.isLink) EXPECT_EQ(error, row.error) << row.listed;
        EXPECT_EQ(test::PathExists(file->Text()), !row.deleted) << row.listed;
    }
    // The target must keep its content, not merely exist.
    EXPECT_EQ(test::ReadBytes(scratch_ / "document.txt"), "the user's");
    CloseHandle(holder);
    EXPECT_TRUE(test::RemoveUnixLink(test::UnixPath(scratch_ / "Tree\\link.txt"), scratch_ / "Tree\\link.txt"));
}

// Held, the folder stays listable by every other program; it is removed
// only when empty, and only when what its path leads to at the end is
// still the folder entered.
TEST_F(HeldFolder, RemovesItselfOnlyWhenEmptyAndStillThere) {
    // "Victim" has no row of its own; it is what the link put in place of "Swapped" leads to. It
    // stays empty, so a removal that followed the link could succeed and would be noticed.
    for (const char* name : {"Full", "Empty", "Swapped", "Victim"}) {
        ASSERT_TRUE(CreateDirectoryA((scratch_ / name).c_str(), nullptr));
    }
    test::WriteBytes(scratch_ / "Full\\kept.txt", "k");
    const std::optional<CheckedPath> top = PathGuard::Folder(scratch_.Path());
    ASSERT_TRUE(top);
    OpenedFolder parent(*top);
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListFolderAt(*top, parent, entries));

    struct Row {
        const char* name;
        FolderRemoval removal;
        bool stays;
    };
    // For "Swapped", `stays` speaks of the path, where the link must still be found, not of the
    // folder that was moved away.
    const Row rows[] = {{"Full", FolderRemoval::NotRemoved, true},
                        {"Empty", FolderRemoval::Removed, false},
                        {"Swapped", FolderRemoval::LeadsElsewhere, true}};
    for (const Row& row : rows) {
        const FolderEntry* entry = Find(entries, row.name);
        ASSERT_NE(entry, nullptr) << row.name;
        std::string joined;
        const std::optional<CheckedPath> path = Joined(*top, *entry, joined);
        ASSERT_TRUE(path) << row.name;
        OpenedFolder opened(parent, *path, *entry, joined);
        ASSERT_TRUE(opened.CanRemove()) << row.name;
        std::vector<FolderEntry> seen;
        EXPECT_TRUE(ListFolder(path->Text() + "\\*.*", seen)) << row.name << ": listable by others while held";
        // The swap comes after the folder was opened: the handle still belongs to the folder now
        // called "Moved", while the path leads to "Victim". RemoveFolderAt has to notice that the
        // two differ.
        if (row.removal == FolderRemoval::LeadsElsewhere) {
            ASSERT_TRUE(test::MoveUnixPath(path->Text(), scratch_ / "Moved"));
            ASSERT_TRUE(test::MakeUnixLink(test::UnixPath(scratch_ / "Victim"), test::UnixPath(path->Text()),
                                           path->Text()));
        }
        EXPECT_EQ(RemoveFolderAt(*path, opened), row.removal) << row.name;
        // Must hold for all three results, so a caller cannot go on using the handle even when the
        // folder was kept.
        EXPECT_EQ(opened.Held(), INVALID_HANDLE_VALUE) << row.name << ": closed either way";
        EXPECT_EQ(test::PathExists(path->Text()), row.stays) << row.name;
    }
    // Refusing to remove a full folder must not cost it any content.
    EXPECT_TRUE(test::PathExists(scratch_ / "Full\\kept.txt"));
    EXPECT_TRUE(test::PathExists(scratch_ / "Victim")) << "never removed through the link";
    EXPECT_TRUE(test::RemoveUnixLink(test::UnixPath(scratch_ / "Swapped"), scratch_ / "Swapped"));
}

}  // namespace
}  // namespace ovrin
