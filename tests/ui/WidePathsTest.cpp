// Names the ANSI code page cannot spell, in-process under code page 1252:
// the exact conversion that tells a look-alike from the letter, the form
// the log shows, and the tool's own file at such a path, opened by the wide
// calls under the guards of any other (OwnFile.h), also where the system
// gives no short names.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "actions/OwnFile.h"
#include "actions/Platform.h"
#include "actions/WidePaths.h"
#include "tests/ui/WideFiles.h"
#include "tests/wine/WineTestSupport.h"

namespace {

using ovrin::OwnFileRefusal;

struct TextCase {
    const char* name;
    const wchar_t* text;
    bool exact;
    const char* shown;
};

const TextCase kTextCases[] = {
    {"Ascii", L"C:\\Logs\\run.log", true, "C:\\Logs\\run.log"},
    {"Latin1", L"C:\\Caf\xE9", true, "C:\\Caf\xE9"},
    {"LookAlike", L"a\x0141" L"b", false, "a<U+0141>b"},  // best fit would give "aLb"
    {"DotlessI", L"w\x0131n.ini", false, "w<U+0131>n.ini"},
    {"Cyrillic", L"\x041F\x0440", false, "<U+041F><U+0440>"},
    {"Japanese", L"\x65E5\x672C.log", false, "<U+65E5><U+672C>.log"},
    {"BeyondTheFirstPlane", L"x\xD83D\xDE00y", false, "x<U+1F600>y"},
    {"LoneSurrogate", L"x\xD83Dy", false, "x<U+D83D>y"},
};

TEST(WidePaths, TellWhatTheCodePageSpellsAndShowTheRest) {
    if (GetACP() != 1252) GTEST_SKIP() << "the rows are written for code page 1252, not " << GetACP();
    for (const TextCase& row : kTextCases) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> exact = ovrin::ExactAnsi(row.text);
        EXPECT_EQ(row.exact, exact.has_value());
        if (exact) EXPECT_EQ(row.shown, *exact);
        EXPECT_EQ(row.shown, ovrin::FaithfulText(row.text));
    }
}

class WideOwnFile : public ::testing::Test {
protected:
    WideOwnFile() : scratch_("WideOwnFile"), root_(uitest::Widened(scratch_.Path())) {}
    ~WideOwnFile() override { uitest::RemoveWideTree(root_ + L"\\" + uitest::kCyrillicName); }

    // Opens, writes a line and closes; the refusal.
    static OwnFileRefusal Write(const std::wstring& path) {
        const ovrin::OwnFile file = ovrin::OpenOwnFile(ovrin::FaithfulText(path), path, "OvrinCleanTool.cfg");
        if (file.handle == INVALID_HANDLE_VALUE) return file.refusal;
        DWORD written = 0;
        WriteFile(file.handle, "line\r\n", 6, &written, nullptr);
        CloseHandle(file.handle);
        return OwnFileRefusal::None;
    }

    ovrin::test::ScratchFolder scratch_;
    std::wstring root_;
};

struct OwnFileCase {
    const char* name;
    bool inCyrillicFolder;
    const wchar_t* file;
    bool shortNames;          // the system gives short names
    bool plantFolder;         // a folder stands at the path
    OwnFileRefusal refusal;
};

const OwnFileCase kOwnFileCases[] = {
    {"CyrillicFolder", true, L"run.log", true, false, OwnFileRefusal::None},
    {"CyrillicName", false, uitest::kLogName, true, false, OwnFileRefusal::None},
    {"Both", true, uitest::kLogName, true, false, OwnFileRefusal::None},
    {"NameWithoutShortNames", false, uitest::kLogName, false, false, OwnFileRefusal::None},
    {"FolderWithoutShortNames", true, L"run.log", false, false, OwnFileRefusal::NoAnsiName},
    {"AFolderOfThatName", false, uitest::kLogName, true, true, OwnFileRefusal::Folder},
    {"AFolderOfThatNameWithoutShortNames", false, uitest::kLogName, false, true, OwnFileRefusal::Folder},
    {"TrailingDot", false, L"\x0416.", true, false, OwnFileRefusal::NotPlainPath},
    {"Wildcard", true, L"\x0416*.log", true, false, OwnFileRefusal::NotPlainPath},
    {"Relative", false, nullptr, true, false, OwnFileRefusal::NotPlainPath},
};

TEST_F(WideOwnFile, OpensByTheWideCallsUnderTheSameGuards) {
    for (const OwnFileCase& row : kOwnFileCases) {
        SCOPED_TRACE(row.name);
        const std::wstring cyrillic = root_ + L"\\" + uitest::kCyrillicName;
        uitest::RemoveWideTree(cyrillic);
        CreateDirectoryW(cyrillic.c_str(), nullptr);
        const std::wstring path = row.file == nullptr   ? std::wstring(uitest::kLogName)
                                  : (row.inCyrillicFolder ? cyrillic : root_) + L"\\" + row.file;
        if (row.plantFolder) ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
        ovrin::Platform platform = ovrin::MachinePlatform();
        if (!row.shortNames) platform.calls.getShortPathNameW = nullptr;
        ovrin::ScopedPlatform scope(platform);

        EXPECT_EQ(row.refusal, Write(path));
        if (row.refusal == OwnFileRefusal::None) EXPECT_EQ("line\r\n", uitest::ReadWideFile(path));
        else if (!row.plantFolder && row.file != nullptr) EXPECT_FALSE(uitest::WidePathExists(path));
        if (row.plantFolder) RemoveDirectoryW(path.c_str());
        else if (row.file != nullptr) DeleteFileW(path.c_str());
    }
}

// A second name of a precious file, and a file that is there already with a
// name the code page cannot spell, which is written anew from its start.
TEST_F(WideOwnFile, LooksAtAFileThatIsThereAsAtAnyOther) {
    const std::string victim = scratch_ / "thesis.doc";
    ovrin::test::WriteBytes(victim, "chapter 1");
    const std::wstring link = root_ + L"\\" + uitest::kLogName;
    ASSERT_TRUE(CreateHardLinkW(link.c_str(), uitest::Widened(victim).c_str(), nullptr));
    EXPECT_EQ(OwnFileRefusal::HardLink, Write(link));
    EXPECT_EQ("chapter 1", ovrin::test::ReadBytes(victim));
    DeleteFileW(link.c_str());

    ASSERT_TRUE(uitest::WriteWideFile(link, std::string(300, 'o')));
    EXPECT_EQ(OwnFileRefusal::None, Write(link));
    EXPECT_EQ("line\r\n", uitest::ReadWideFile(link));
}

}  // namespace
