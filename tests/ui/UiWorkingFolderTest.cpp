// A working folder whose name the ANSI code page cannot spell (here
// Japanese characters under code page 1252): the tool still finds its
// script there and runs it, since it names the script relative to the
// working folder, which the system holds in full; the log's head shows the
// folder as the system holds it, the letters the code page lacks as
// <U+XXXX> after the short path that reaches it.
#include <string>

#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/ui/WideFiles.h"

namespace uitest {
namespace {

class UiWorkingFolder : public UiTest {
protected:
    // The fixture's tree removes itself through the ANSI calls, which cannot
    // name this folder: it goes here.
    void TearDown() override {
        if (folder_.empty()) return UiTest::TearDown();
        DeleteFileW((folder_ + L"\\OvrinCleanTool.cfg").c_str());
        RemoveDirectoryW(folder_.c_str());
        UiTest::TearDown();
    }

    // Makes the folder and writes the script into it.
    bool MakeUnspellableWorkFolder(const std::string& script) {
        MakeFolder("work");
        folder_ = Widened(WorkFolder()) + L"\\" + folderName_;
        if (!CreateDirectoryW(folder_.c_str(), nullptr)) return false;
        HANDLE file = CreateFileW((folder_ + L"\\OvrinCleanTool.cfg").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        WriteFile(file, script.data(), static_cast<DWORD>(script.size()), &written, nullptr);
        CloseHandle(file);
        return written == script.size();
    }

    std::wstring folder_;
    std::wstring folderName_ = kJapaneseName;
};

TEST_F(UiWorkingFolder, AFolderTheCodePageCannotSpellStillHoldsTheScript) {
    ASSERT_FALSE(CodePageSpells(kJapaneseName)) << "code page " << GetACP() << " spells the name";
    MakeFile("inst\\Tavik\\keep.txt");
    MakeFile("inst\\Alpha\\Alpha.exe");
    SetCandidate(OutputPath, Root() + "\\inst\\Shared");
    ASSERT_TRUE(MakeUnspellableWorkFolder("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n"));

    robot::ToolProcess tool(folder_);
    ASSERT_TRUE(tool.Started());
    MainDialog dialog = WaitForMainDialog(tool);
    ASSERT_NE(nullptr, dialog.hwnd) << "the script was found";
    ASSERT_EQ(std::vector<std::string>{"Alpha    "}, robot::ListItems(dialog.list));
    robot::ClickItemCheckBox(dialog.list, 0);
    robot::PostClick(dialog.clean);
    robot::MessageBoxSeen confirm = robot::WaitForMessageBox(tool.Id());
    EXPECT_EQ(std::string(kConfirmHead) + "Alpha\n", confirm.text);
    robot::Answer(confirm, IDYES);
    robot::MessageBoxSeen done = robot::WaitForMessageBox(tool.Id());
    EXPECT_EQ(kDone, done.text);
    robot::Answer(done, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, tool.WaitForExit());
    EXPECT_FALSE(FileExists(Root() + "\\inst\\Alpha\\Alpha.exe"));
    EXPECT_TRUE(FileExists(Root() + "\\inst\\Tavik\\keep.txt"));
}

struct HeadCase {
    const char* name;
    const wchar_t* folder;
    const char* shown;  // the long name as the head shows it
};

const HeadCase kHeadCases[] = {
    {"Japanese", kJapaneseName, "<U+65E5><U+672C>"},
    {"Cyrillic", kCyrillicName, "<U+041F><U+0440><U+0438><U+0432><U+0435><U+0442>"},
};

TEST_F(UiWorkingFolder, TheLogsHeadShowsTheFolderAsTheSystemHoldsIt) {
    for (const HeadCase& row : kHeadCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(CodePageSpells(row.folder)) << "code page " << GetACP() << " spells the name";
        MakeFile("inst\\Alpha\\Alpha.exe");
        folderName_ = row.folder;
        ASSERT_TRUE(MakeUnspellableWorkFolder("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n"));
        const std::string log = Root() + "\\run.log";

        robot::ToolProcess tool(folder_, L"/quiet /installfolder \"" + Widened(Root()) + L"\\inst\" /log \"" +
                                             Widened(log) + L"\"");
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(tool).exitCode);
        wchar_t shortPath[MAX_PATH] = {};
        ASSERT_NE(0u, GetShortPathNameW(folder_.c_str(), shortPath, MAX_PATH));
        const std::string reaching(shortPath, shortPath + wcslen(shortPath));  // Wine's short names are ASCII
        const std::string text = ReadFileText(log);
        EXPECT_NE(std::string::npos,
                  text.find("Working folder: " + reaching + " (" + WorkFolder() + "\\" + row.shown + ")\r\n"))
            << text;
        EXPECT_FALSE(FileExists(Root() + "\\inst\\Alpha\\Alpha.exe"));
    }
}

}  // namespace
}  // namespace uitest
