// The tree walk's way with links, against a file system that records
// every call: where links go alone a link is removed as itself by the call
// for its kind, and nothing below it is ever listed, entered or deleted;
// elsewhere it is handed to no call and named. A folder that turned into
// a link (or into anything but a plain folder) between the listing and
// the look is not entered.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "script/TreeEntryStep.h"

namespace ovrin {
namespace {

const std::uint32_t kFile = 0x20;
const std::uint32_t kFolder = kAttributeFolder;
const std::uint32_t kFolderLink = kAttributeFolder | kAttributeReparsePoint;
const std::uint32_t kFileLink = kFile | kAttributeReparsePoint;

struct AttributesCase {
    std::uint32_t attributes;
    bool plain;
};

const AttributesCase kAttributesCases[] = {
    {kFolder, true},
    {kFolder | 0x01 | 0x02 | 0x04, true},  // read-only, hidden, system
    {kFolderLink, false},                  // a junction or a link to a folder
    {kFolderLink | 0x01, false},
    {kFile, false},
    {kFileLink, false},
    {kNoAttributes, false},  // nothing there: every bit set, the folder's too
};

TEST(TreeEntryStep, PlainFolderIsAFolderWithoutTheReparseBit) {
    for (const AttributesCase& c : kAttributesCases) {
        EXPECT_EQ(IsPlainFolder(c.attributes), c.plain) << std::hex << c.attributes;
    }
}

// Entries by path, each with the attributes its folder's listing gives,
// and where the look before entering sees something else (a swap since
// the listing), that. Listing a folder gives the entries whose path is
// the folder's and one more component.
struct ModelEntry {
    const char* path;
    std::uint32_t listed;
    std::uint32_t now;  // 0: as listed
};

class RecordingTree {
public:
    RecordingTree(const std::vector<ModelEntry>& entries, std::set<std::string> failing, bool linksGoAlone)
        : failing_(std::move(failing)), linksGoAlone_(linksGoAlone) {
        for (const ModelEntry& entry : entries) entries_[entry.path] = entry;
    }

    // The walk of one folder as the tree walk makes it: a listing, then
    // one step for each entry.
    void Walk(const std::string& folder) {
        calls.push_back("list " + folder);
        for (const auto& [path, entry] : entries_) {
            if (path.size() > folder.size() + 1 && path.compare(0, folder.size() + 1, folder + "\\") == 0 &&
                path.find('\\', folder.size() + 1) == std::string::npos) {
                Step(path, entry.listed);
            }
        }
    }

    std::vector<std::string> calls;

private:
    class Entry : public TreeEntryCalls {
    public:
        Entry(RecordingTree& tree, const std::string& path) : tree_(tree), path_(path) {}
        bool RemoveAsFolder() override { return Did("remove folder "); }
        bool DeleteAsFile() override { return Did("delete file "); }
        std::uint32_t AttributesNow() override {
            tree_.calls.push_back("look at " + path_);
            const ModelEntry& entry = tree_.entries_.at(path_);
            return entry.now != 0 ? entry.now : entry.listed;
        }
        void EnterFolder() override {
            tree_.calls.push_back("enter " + path_);
            tree_.Walk(path_);
        }
        void DeleteListedFile() override { tree_.calls.push_back("delete listed file " + path_); }
        void LeaveLink() override { tree_.calls.push_back("leave link " + path_); }
        void LeaveNotEntered() override { tree_.calls.push_back("leave unentered " + path_); }

    private:
        bool Did(const std::string& call) {
            tree_.calls.push_back(call + path_);
            return tree_.failing_.count(path_) == 0;
        }

        RecordingTree& tree_;
        std::string path_;
    };

    void Step(const std::string& path, std::uint32_t listed) {
        Entry entry(*this, path);
        StepThroughEntry(entry, listed, linksGoAlone_);
    }

    std::map<std::string, ModelEntry> entries_;
    std::set<std::string> failing_;
    bool linksGoAlone_;
};

struct WalkCase {
    const char* what;
    std::vector<ModelEntry> entries;
    bool linksGoAlone;
    std::set<std::string> failing;  // removals that fail
    std::vector<std::string> calls;
};

// "T" is the folder emptied; what lies below a link is its target's
// content, which only a walk that entered the link could reach.
const WalkCase kWalkCases[] = {
    {"a folder link where links go alone",
     {{"T\\Link", kFolderLink, 0}, {"T\\Link\\target.doc", kFile, 0}},
     true,
     {},
     {"list T", "remove folder T\\Link"}},
    {"a folder link where they do not",
     {{"T\\Link", kFolderLink, 0}, {"T\\Link\\target.doc", kFile, 0}},
     false,
     {},
     {"list T", "leave link T\\Link"}},
    {"a file link where links go alone", {{"T\\link.txt", kFileLink, 0}}, true, {}, {"list T", "delete file T\\link.txt"}},
    {"a file link where they do not", {{"T\\link.txt", kFileLink, 0}}, false, {}, {"list T", "leave link T\\link.txt"}},
    {"a folder link that will not go",
     {{"T\\Link", kFolderLink, 0}, {"T\\Link\\target.doc", kFile, 0}},
     true,
     {"T\\Link"},
     {"list T", "remove folder T\\Link", "leave link T\\Link"}},
    {"a file link that will not go",
     {{"T\\link.txt", kFileLink, 0}},
     true,
     {"T\\link.txt"},
     {"list T", "delete file T\\link.txt", "leave link T\\link.txt"}},
    {"a junction in a plain subfolder",
     {{"T\\Sub", kFolder, 0}, {"T\\Sub\\a.txt", kFile, 0}, {"T\\Sub\\J", kFolderLink, 0},
      {"T\\Sub\\J\\target.doc", kFile, 0}},
     true,
     {},
     {"list T", "look at T\\Sub", "enter T\\Sub", "list T\\Sub", "remove folder T\\Sub\\J",
      "delete listed file T\\Sub\\a.txt"}},
    {"a subfolder swapped for a link since the listing",
     {{"T\\Sub", kFolder, kFolderLink}, {"T\\Sub\\target.doc", kFile, 0}},
     true,
     {},
     {"list T", "look at T\\Sub", "leave unentered T\\Sub"}},
    {"a subfolder gone since the listing",
     {{"T\\Sub", kFolder, kNoAttributes}},
     true,
     {},
     {"list T", "look at T\\Sub", "leave unentered T\\Sub"}},
    {"a subfolder that is a file by the look", {{"T\\Sub", kFolder, kFile}}, true, {},
     {"list T", "look at T\\Sub", "leave unentered T\\Sub"}},
    {"a plain file", {{"T\\a.txt", kFile, 0}}, false, {}, {"list T", "delete listed file T\\a.txt"}},
};

TEST(TreeEntryStep, ALinkGoesAsALinkAndIsNeverEntered) {
    for (const WalkCase& c : kWalkCases) {
        RecordingTree tree(c.entries, c.failing, c.linksGoAlone);
        tree.Walk("T");
        EXPECT_EQ(tree.calls, c.calls) << c.what;
    }
}

// The named folder itself, when it is a link, goes by the same rule.
TEST(TreeEntryStep, RemoveLinkTakesTheCallForItsKindWhereLinksGoAlone) {
    struct Calls : LinkCalls {
        std::vector<std::string> made;
        bool RemoveAsFolder() override {
            made.push_back("remove folder");
            return true;
        }
        bool DeleteAsFile() override {
            made.push_back("delete file");
            return true;
        }
    };
    struct Case {
        bool isFolder;
        bool linksGoAlone;
        bool removed;
        std::vector<std::string> made;
    };
    const Case cases[] = {
        {true, true, true, {"remove folder"}},
        {false, true, true, {"delete file"}},
        {true, false, false, {}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        Calls calls;
        EXPECT_EQ(RemoveLink(calls, c.isFolder, c.linksGoAlone), c.removed) << c.isFolder << c.linksGoAlone;
        EXPECT_EQ(calls.made, c.made) << c.isFolder << c.linksGoAlone;
    }
}

}  // namespace
}  // namespace ovrin
