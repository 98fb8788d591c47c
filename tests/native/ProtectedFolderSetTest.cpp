// The protected-folder set on its own: which spellings of a folder it sees
// through, given a machine that makes paths full by joining and knows one
// short name. (The real machine's answers are the Wine tests' business.)
#include <gtest/gtest.h>

#include "script/FolderText.h"
#include "script/PathRules.h"
#include "script/ProtectedFolderSet.h"
#include "script/ScriptText.h"

namespace ovrin {
namespace {

// Full paths as GetFullPathNameA makes them for the texts below: "C:"
// alone is the current folder of C:, which is C:\WORK; other texts are
// full already. PROGRA~1 in C: is "Program Files", in any letter case.
class TwoFactNames : public FolderNames {
public:
    std::string FullPath(const std::string& path) const override {
        if (path == "C:") return "C:\\WORK";
        return path;
    }
    std::string LongName(const std::string& folder, const std::string& component) const override {
        return UpperCopy(folder) == "C:" && UpperCopy(component) == "PROGRA~1" ? "Program Files" : "";
    }
};

struct HoldsCase {
    const char* path;
    bool holds;
};

const HoldsCase kCases[] = {
    {"C:\\Program Files\\Common Files", true},
    {"c:\\program files\\common files", true},
    {"C:/Program Files/Common Files/", true},
    {"C:\\\\Program Files\\\\\\Common Files", true},
    {"C:\\PROGRA~1\\Common Files", true},
    {"\\\\host\\c$\\Program Files", true},     // an admin share is the drive
    {"\\\\host\\C$", true},
    {"C:\\Program Files", true},               // holds a protected folder
    {"C:\\", true},                            // a root
    {"C:", true},                              // read as the root too
    {"\\\\server\\share", true},
    {"\\\\?\\C:\\Ovrin", true},                // a device path is never compared
    {"", true},
    {"C:\\Program Files\\Ovrin", false},
    {"C:\\Program Files\\Common Files Extra", false},
    {"C:\\PROGRA~2\\Common Files", false},     // a short name the machine does not know
    {"\\\\host\\c$x\\Program Files", false},
    {"D:\\Program Files\\Common Files", false},
};

TEST(ProtectedFolderSet, SeesThroughTheSpellingsOfAFolder) {
    TwoFactNames names;
    ProtectedFolderSet set(names);
    set.Add("C:\\Program Files\\Common Files");
    for (const HoldsCase& row : kCases) EXPECT_EQ(set.Holds(row.path), row.holds) << row.path;
    EXPECT_EQ(set.Named(), (std::set<std::string>{"C:\\PROGRAM FILES\\COMMON FILES"}));
}

TEST(ProtectedFolderSet, NormalTextsAndTheirParents) {
    TwoFactNames names;
    EXPECT_EQ(LongNormalPath("C:/progra~1//x/", names), "C:\\PROGRAM FILES\\X");
    EXPECT_EQ(LongNormalPath("\\\\Host\\D$\\a", names), "D:\\A");
    EXPECT_EQ(ParentNormal("C:\\A\\B"), "C:\\A");
    EXPECT_EQ(ParentNormal("C:\\A"), "C:");
    EXPECT_EQ(ParentNormal("C:"), "");
    EXPECT_EQ(ParentNormal("\\\\S\\SHARE\\A"), "\\\\S\\SHARE");
    EXPECT_TRUE(IsRootNormal("\\\\S\\SHARE"));
    EXPECT_FALSE(IsRootNormal("\\\\S\\SHARE\\A"));
    EXPECT_EQ(TidyPath("C:/A//"), "C:\\A");
}

}  // namespace
}  // namespace ovrin
