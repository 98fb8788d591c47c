// The snapshot's text form: every item reads back as it was written, names
// and data with any byte included, and a text that is not a snapshot of
// this version is refused with the line that is wrong.
#include <gtest/gtest.h>

#include "tools/cleanscript/Snapshot.h"

namespace ovrin::cleanscript {

// Found by argument lookup from the standard algorithms.
bool operator==(const FileItem& a, const FileItem& b) {
    // Equal only when the five listed fields match exactly, times and attributes included; a field
    // added to the item must be added here too, or its loss in the text would go unnoticed.
    return a.kind == b.kind && a.path == b.path && a.attributes == b.attributes && a.size == b.size &&
           a.writeTime == b.writeTime;
}
bool operator==(const KeyItem& a, const KeyItem& b) { return a.path == b.path && a.link == b.link; }
// The data is compared as a std::string, by length and by each byte, so a zero that is dropped or
// added at the end counts as a difference.
bool operator==(const ValueItem& a, const ValueItem& b) {
    return a.key == b.key && a.name == b.name && a.type == b.type && a.data == b.data;
}

namespace {

Snapshot Sample() {
    Snapshot s;
    s.windowsFolder = "C:\\WINDOWS";
    s.programsFolder = "C:\\WINDOWS\\Start Menu\\Programs";
    s.installFolder = "C:\\Program Files\\Ovrin";
    s.installFolderCandidates = {"C:\\Program Files\\Ovrin", "", "D:\\100%"};
    s.candidateSources = {{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Shared", "OutputPath", 1},
                          {"HKEY_LOCAL_MACHINE\\SOFTWARE\\App Paths\\T%.exe", "", 2}};
    s.protectedFolders = {"C:\\WINDOWS", "C:\\WINDOWS\\INSTALLER"};
    s.fileRoots = {"C:\\WINDOWS", "C:\\Program Files"};
    s.keyRoots = {"HKEY_CLASSES_ROOT"};
    s.keysSeenElsewhere = {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes"};
    s.files = {{FileKind::Folder, "C:\\Program Files\\Ovrin", 0x10, 0, 0x01D0000012345678ull},
               {FileKind::File, "C:\\Program Files\\Ovrin\\a\tb%c.txt", 0x21, 123456789012ull, 1},
               {FileKind::Link, "C:\\Program Files\\Ovrin\\link", 0x410, 0, 0}};
    s.keys = {{"HKEY_CLASSES_ROOT\\CLSID\\{X}", false}, {"HKEY_CLASSES_ROOT\\Link", true}};
    const std::string key = "HKEY_CLASSES_ROOT\\CLSID\\{X}";
    s.values = {
        {key, "", 1, std::string("C:\\x.dll\0", 9)},
        {key, "tab\there", 2, std::string("%SystemRoot%\n\0", 14)},
        {key, "no terminator", 1, "abc"},
        {key, "inner zero", 1, std::string("a\0b\0", 4)},
        {key, "list", 7, std::string("one\0two words\0\0", 15)},
        {key, "list with one zero", 7, std::string("one\0", 4)},
        {key, "empty list", 7, std::string("\0", 1)},
        {key, "number", 4, std::string("\x01\x00\x00\x80", 4)},
        {key, "short number", 4, std::string("\x01\x02", 2)},
        {key, "bytes", 3, std::string("\x00\xFF\x7F", 3)},
        {key, "other type", 11, std::string("12345678", 8)},
        {key, "empty", 0, ""},
    };
    return s;
}

TEST(SnapshotText, EveryItemReadsBackAsWritten) {
    const Snapshot written = Sample();
    const std::string text = WriteSnapshotText(written);
    Snapshot read;
    std::string error;
    ASSERT_TRUE(ReadSnapshotText(text, read, error)) << error;
    EXPECT_EQ(written.windowsFolder, read.windowsFolder);
    EXPECT_EQ(written.programsFolder, read.programsFolder);
    EXPECT_EQ(written.installFolder, read.installFolder);
    EXPECT_EQ(written.installFolderCandidates, read.installFolderCandidates);
    ASSERT_EQ(written.candidateSources.size(), read.candidateSources.size());
    for (std::size_t i = 0; i < written.candidateSources.size(); ++i) {
        EXPECT_EQ(written.candidateSources[i].key, read.candidateSources[i].key);
        EXPECT_EQ(written.candidateSources[i].value, read.candidateSources[i].value);
        EXPECT_EQ(written.candidateSources[i].cut, read.candidateSources[i].cut);
    }
    EXPECT_EQ(written.protectedFolders, read.protectedFolders);
    EXPECT_EQ(written.fileRoots, read.fileRoots);
    EXPECT_EQ(written.keyRoots, read.keyRoots);
    EXPECT_EQ(written.keysSeenElsewhere, read.keysSeenElsewhere);
    EXPECT_TRUE(written.files == read.files);
    EXPECT_TRUE(written.keys == read.keys);
    ASSERT_EQ(written.values.size(), read.values.size());
    for (std::size_t i = 0; i < written.values.size(); ++i) {
        SCOPED_TRACE(written.values[i].name);
        EXPECT_TRUE(written.values[i] == read.values[i]);
    }
    EXPECT_EQ(text, WriteSnapshotText(read));
}

// One item a line; the usual types read as text, not as bytes.
TEST(SnapshotText, LinesAreReadable) {
    const std::string text = WriteSnapshotText(Sample());
    const char* const expected[] = {
        "OvrinSnapshot\t2\n",
        "\nF\t00000021\t0000000000000001\t123456789012\tC:\\Program Files\\Ovrin\\a%09b%25c.txt\n",
        "\nKL\tHKEY_CLASSES_ROOT\\Link\n",
        "\tSZ\tC:\\x.dll\n",
        "\ttab%09here\tEXPAND_SZ\t%25SystemRoot%25%0A\n",
        "\tlist\tMULTI_SZ\tone\ttwo words\n",
        "\tnumber\tDWORD\t80000001\n",
        "\tshort number\t4\t0102\n",
        "\tno terminator\t1\t616263\n",
        "\tbytes\tBINARY\t00FF7F\n",
        "\nAK\tHKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Shared\tOutputPath\t1\n",
        "\nAK\tHKEY_LOCAL_MACHINE\\SOFTWARE\\App Paths\\T%25.exe\t\t2\n",
        "\nPF\tC:\\WINDOWS\\INSTALLER\n",
    };
    for (const char* line : expected) EXPECT_NE(std::string::npos, text.find(line)) << line;
}

// The error is only a part of the message to look for, so a row can name just the line and leave
// the wording free.
struct BadCase {
    const char* name;
    std::string text;
    const char* error;
};

const BadCase kBadCases[] = {
    {"empty file", "", "the file is empty"},
    {"other file", "REGEDIT4\n", "not a snapshot"},
    {"newer version", "OvrinSnapshot\t3\n", "snapshot version 3 is not one this cleanscript reads (it reads 1 to 2)"},
    {"no version", "OvrinSnapshot\t0\n", "snapshot version 0 is not one"},
    {"a version that is no number", "OvrinSnapshot\t2a\n", "snapshot version 2a is not one"},
    {"unknown tag", "OvrinSnapshot\t1\nQ\ty\n", "line 2 is not a snapshot line"},
    {"bad escape", "OvrinSnapshot\t1\nK\tA%4\n", "line 2"},
    {"bad hex escape", "OvrinSnapshot\t1\nK\tA%GG\n", "line 2"},
    {"file without size", "OvrinSnapshot\t1\nF\t00000020\t0\tC:\\x\n", "line 2"},
    {"negative size", "OvrinSnapshot\t1\nF\t00000020\t0\t-1\tC:\\x\n", "line 2"},
    {"odd hex data", "OvrinSnapshot\t1\nV\tK\tn\tBINARY\t0\n", "line 2"},
    {"short number", "OvrinSnapshot\t1\nV\tK\tn\tDWORD\t1\n", "line 2"},
    {"empty list entry", "OvrinSnapshot\t1\nK\tK\nV\tK\tn\tMULTI_SZ\ta\t\n", "line 3"},
    {"candidate without its cut", "OvrinSnapshot\t1\nAK\tHKEY_LOCAL_MACHINE\\X\tV\n", "line 2"},
    {"candidate cut not a number", "OvrinSnapshot\t1\nAK\tHKEY_LOCAL_MACHINE\\X\tV\ttwo\n", "line 2"},
    {"unknown type name", "OvrinSnapshot\t1\nV\tK\tn\tQWORD\t00\n", "line 2"},
};

// A snapshot of the first version, without candidates' sources and
// protected folders, reads as one that has none.
TEST(SnapshotText, ReadsTheFirstVersion) {
    Snapshot read;
    std::string error;
    ASSERT_TRUE(ReadSnapshotText("OvrinSnapshot\t1\nW\tC:\\WINDOWS\nK\tHKEY_CLASSES_ROOT\\.tvk\n", read, error)) << error;
    EXPECT_EQ("C:\\WINDOWS", read.windowsFolder);
    EXPECT_EQ(1u, read.keys.size());
    EXPECT_TRUE(read.candidateSources.empty());
    EXPECT_TRUE(read.protectedFolders.empty());
}

TEST(SnapshotText, RefusesWhatIsNotASnapshotOfThisVersion) {
    for (const BadCase& row : kBadCases) {
        SCOPED_TRACE(row.name);
        // A new snapshot and error for each row, so that no message left by an earlier row can
        // satisfy this one.
        Snapshot read;
        std::string error;
        EXPECT_FALSE(ReadSnapshotText(row.text, read, error));
        EXPECT_NE(std::string::npos, error.find(row.error)) << error;
    }
}

TEST(SnapshotText, NeedsWindowsToTakeOne) {
    Snapshot snapshot;
    std::string error;
    // Holds only in a build where taking a snapshot is refused; the refusal must come with its
    // reason, not just a false result.
    EXPECT_FALSE(TakeSnapshot({}, snapshot, error));
    EXPECT_NE(std::string::npos, error.find("needs Windows"));
}

}  // namespace
}  // namespace ovrin::cleanscript
