// The snapshot and draft commands as a user calls them: what they refuse,
// and a draft read from two snapshot files.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/native/CleanscriptTempFolder.h"
#include "tools/cleanscript/Commands.h"
#include "tools/cleanscript/DraftSection.h"
#include "tools/cleanscript/ExitCodes.h"
#include "tools/cleanscript/FileBytes.h"
#include "tools/cleanscript/Snapshot.h"

namespace ovrin::cleanscript {
namespace {

// Calls RefuseSectionName directly with good and bad names, then runs whole command lines through
// RunCleanscript with string streams in place of the console. Snapshots are built in memory,
// turned to text by WriteSnapshotText and written to a temporary folder, so the draft command
// reads them back as it would a user's files. A refusal must give kExitUsage, a message on the
// error stream and nothing on the output stream.
struct NameCase {
    const char* name;
    bool shared;
    const char* refusal;  // empty: accepted
};

const NameCase kNames[] = {
    {"Tavik", false, ""},
    {"Tavik Toolkit", false, ""},
    {"SC_Media Codecs", true, ""},
    {"", false, "it is empty"},
    {" Tavik", false, "blank"},
    {"Tavik ", false, "blank"},
    {"Tavik-old", false, "'-'"},
    {"Tavik#1", false, "'#'"},
    {"Tav\tik", false, "'-', '#' or a tab"},
    {"Tav\"ik", false, "double quote"},
    {"Tav\rik", false, "control character"},
    {"SC_Tavik", false, "must not begin"},
    {"Media Codecs", true, "begins with \"SC_\""},
    {"sc_media", true, "begins with \"SC_\""},
};

TEST(CleanscriptDraftCommand, SectionNamesMustReadBackAsThemselves) {
    for (const NameCase& row : kNames) {
        SCOPED_TRACE(row.name);
        const std::string refusal = RefuseSectionName(row.name, row.shared);
        // An accepted name needs its own branch: find("") returns 0 on any text, so an empty
        // fragment would also match a refusal.
        if (*row.refusal == '\0') {
            EXPECT_EQ("", refusal);
        } else {
            EXPECT_NE(std::string::npos, refusal.find(row.refusal)) << refusal;
        }
    }
}

struct UsageCase {
    std::vector<std::string> args;
    const char* error;
};

TEST(CleanscriptDraftCommand, RefusesWrongArguments) {
    test::CleanscriptTempFolder folder;
    const std::string before = folder.File("before.txt");
    const std::string bad = folder.File("bad.txt");
    std::string error;
    // An empty but well-formed snapshot, so the rows that use it fail for their other arguments
    // and not for the file.
    ASSERT_TRUE(WriteFileBytes(before, WriteSnapshotText(Snapshot{}), error));
    ASSERT_TRUE(WriteFileBytes(bad, "OvrinSnapshot\t9\n", error));
    const UsageCase cases[] = {
        {{"snapshot"}, "snapshot needs the file to write"},
        {{"snapshot", "out.txt", "--root"}, "--root needs a folder or key"},
        {{"snapshot", folder.File("never.txt")}, "snapshot needs Windows"},
        {{"draft", before}, "draft needs two snapshots"},
        {{"draft", before, before}, "draft needs --product NAME"},
        {{"draft", before, before, "--product", "SC_X"}, "cannot name a section"},
        {{"draft", before, before, "--product", "X", "--shared", "Codecs"}, "--shared 'Codecs' cannot name a section"},
        {{"draft", before, before, "--product", "X", "--fast"}, "unexpected argument '--fast'"},
        {{"draft", before, bad, "--product", "X"}, "snapshot version 9"},
        {{"draft", before, folder.File("missing.txt"), "--product", "X"}, "missing.txt"},
    };
    for (const UsageCase& row : cases) {
        SCOPED_TRACE(row.error);
        // New streams for each row, so a message left by an earlier row cannot satisfy this one.
        std::ostringstream out, err;
        EXPECT_EQ(kExitUsage, RunCleanscript(row.args, out, err));
        EXPECT_NE(std::string::npos, err.str().find(row.error)) << err.str();
        EXPECT_EQ("", out.str());
    }
}

TEST(CleanscriptDraftCommand, DraftsFromTwoSnapshotFiles) {
    test::CleanscriptTempFolder folder;
    Snapshot machine;
    machine.windowsFolder = "C:\\WINDOWS";
    machine.fileRoots = {"C:\\WINDOWS"};
    machine.files = {{FileKind::Folder, "C:\\WINDOWS", 0x10, 0, 0}};
    machine.protectedFolders = {"C:\\WINDOWS"};
    machine.candidateSources = {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Shared", "OutputPath", 1}};
    Snapshot installed = machine;
    installed.files.push_back({FileKind::File, "C:\\WINDOWS\\Tavik.ini", 0x20, 5, 0});
    const std::string before = folder.File("before.txt");
    const std::string after = folder.File("after.txt");
    std::string error;
    ASSERT_TRUE(WriteFileBytes(before, WriteSnapshotText(machine), error));
    ASSERT_TRUE(WriteFileBytes(after, WriteSnapshotText(installed), error));
    std::ostringstream out, err;
    EXPECT_EQ(kExitOk, RunCleanscript({"draft", before, after, "--product", "Tavik"}, out, err));
    EXPECT_EQ("-Tavik\nFILEKILLFILE \"@W\" Tavik.ini\n", out.str());
    EXPECT_EQ("", err.str());
}

}  // namespace
}  // namespace ovrin::cleanscript
