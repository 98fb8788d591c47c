// A working folder whose name the ANSI code page cannot spell (here
// Japanese characters under code page 1252): the tool still finds its
// script there and runs it, since it names the script relative to the
// working folder, which the system holds in full.
#include <string>

#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

const wchar_t kJapaneseName[] = L"\x65E5\x672C";  // 日本

std::wstring Widened(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

bool CodePageSpells(const std::wstring& text) {
    BOOL usedDefault = FALSE;
    char buffer[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, buffer, MAX_PATH, nullptr, &usedDefault);
    return usedDefault == FALSE;
}

class UiWorkingFolder : public UiTest {
protected:
    // The fixture's tree removes itself through the ANSI calls, which cannot
    // name this folder: it goes here.
    void TearDown() override {
        DeleteFileW((folder_ + L"\\OvrinCleanTool.cfg").c_str());
        RemoveDirectoryW(folder_.c_str());
        UiTest::TearDown();
    }

    // Makes the folder and writes the script into it.
    bool MakeUnspellableWorkFolder(const std::string& script) {
        MakeFolder("work");
        folder_ = Widened(WorkFolder()) + L"\\" + kJapaneseName;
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

}  // namespace
}  // namespace uitest
