// Paths the ANSI code page cannot spell (Cyrillic and Japanese letters under
// code page 1252), given to the real program on its wide command line, as
// a shell on the NT family gives them: the log goes where /log says, and
// the undo file where /undo says, under the same guards as any other; the
// install folder is cleaned through its short path; the log shows such paths with the letters it cannot spell as
// <U+XXXX>. Windows 98, whose wide calls fail, keeps the ANSI way: the
// path arrives with '?' and is refused as before.
#include <vector>

#include "tests/ui/ToolVersion.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/ui/WideFiles.h"
#include "tests/wine/UnixLinks.h"

namespace uitest {
namespace {

const char kCyrillicShown[] = "<U+041F><U+0440><U+0438><U+0432><U+0435><U+0442>";
const char kLogNameShown[] = "<U+0416><U+0443><U+0440><U+043D><U+0430><U+043B>.log";
const char kPrecious[] = "the victim's thesis, chapter 1\r\n";

class UiUnicodePaths : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeFile("inst\\Alpha\\Alpha.exe");
        MakeFile("inst\\Tavik\\keep.txt");
        WriteScript("-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n");
    }
    void TearDown() override {
        for (const std::string& link : links_) ovrin::test::RemoveUnixLink(ovrin::test::UnixPath(link), link);
        links_.clear();
        for (const std::wstring& folder : wideFolders_) RemoveWideTree(folder);
        wideFolders_.clear();
        UiTest::TearDown();
    }

    std::wstring WideRoot() const { return Widened(Root()); }
    // A folder below Root() of a name the code page may not spell; removed at the end.
    std::wstring MakeWideFolder(const std::wstring& relative) {
        const std::wstring folder = WideRoot() + L"\\" + relative;
        CreateDirectoryW(folder.c_str(), nullptr);
        wideFolders_.insert(wideFolders_.begin(), folder);
        return folder;
    }
    bool Link(const std::string& target, const std::string& link) {
        links_.push_back(link);
        return ovrin::test::MakeUnixLink(ovrin::test::UnixPath(target), ovrin::test::UnixPath(link), link);
    }
    std::wstring Arguments(bool quiet, const std::wstring& log) const {
        return std::wstring(quiet ? L"/quiet " : L"") + L"/installfolder \"" + WideRoot() + L"\\inst\" /log \"" + log +
               L"\"";
    }

private:
    std::vector<std::string> links_;
    std::vector<std::wstring> wideFolders_;
};

struct LogCase {
    const char* name;
    const wchar_t* folder;  // below Root(), made for the row; empty: Root() itself
    const wchar_t* file;
    const char* shownName;  // how the log's head shows folder and file
    bool thereAlready;      // an older, longer file is there
};

const LogCase kLogCases[] = {
    {"CyrillicFolder", kCyrillicName, L"run.log", "\\<U+041F><U+0440><U+0438><U+0432><U+0435><U+0442>\\run.log", false},
    {"CyrillicName", L"", kLogName, "\\<U+0416><U+0443><U+0440><U+043D><U+0430><U+043B>.log", false},
    {"Both", kCyrillicName, kLogName,
     "\\<U+041F><U+0440><U+0438><U+0432><U+0435><U+0442>\\<U+0416><U+0443><U+0440><U+043D><U+0430><U+043B>.log", false},
    {"BothThereAlready", kCyrillicName, kLogName,
     "\\<U+041F><U+0440><U+0438><U+0432><U+0435><U+0442>\\<U+0416><U+0443><U+0440><U+043D><U+0430><U+043B>.log", true},
    {"Japanese", kJapaneseName, L"\x65E5\x672C.log", "\\<U+65E5><U+672C>\\<U+65E5><U+672C>.log", false},
};

TEST_F(UiUnicodePaths, TheLogGoesWhereTheWidePathSays) {
    for (const LogCase& row : kLogCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(CodePageSpells(std::wstring(row.folder) + row.file)) << "code page " << GetACP();
        const std::wstring folder = *row.folder != L'\0' ? MakeWideFolder(row.folder) : WideRoot();
        const std::wstring log = folder + L"\\" + row.file;
        if (row.thereAlready) ASSERT_TRUE(WriteWideFile(log, std::string(5000, 'o')));

        robot::ToolProcess tool(WideRoot() + L"\\work", Arguments(true, log));
        const Watched watched = WatchUntilExit(tool);
        EXPECT_EQ(0, watched.mostWindows);
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, watched.exitCode);
        const std::string text = ReadWideFile(log);
        EXPECT_NE(std::string::npos, text.find("Ovrin Cleanup Tool Version ")) << text.substr(0, 80);
        EXPECT_EQ(std::string::npos, text.find("ooo"));
        EXPECT_NE(std::string::npos, text.find("/log \"" + Root() + row.shownName + "\"")) << text;
        EXPECT_NE(std::string::npos, text.find("Exit code: 0\r\n")) << text;
        EXPECT_FALSE(FileExists(Root() + "\\inst\\Alpha\\Alpha.exe"));
    }
}

enum class Plant { HardLink, FolderLinkOnTheWay, AFolder };

struct PlantedCase {
    const char* name;
    Plant plant;
    const char* reason;  // the box's last line
};

const PlantedCase kPlantedCases[] = {
    {"HardLink", Plant::HardLink, "The file has other names (a hard link): writing it would change another file."},
    {"FolderLinkOnTheWay", Plant::FolderLinkOnTheWay, "A link or junction lies on its way, or the file is a link."},
    {"AFolder", Plant::AFolder, "It is a folder."},
};

TEST_F(UiUnicodePaths, TheGuardsRefuseSuchAPathAsAnyOther) {
    for (const PlantedCase& row : kPlantedCases) {
        for (const bool quiet : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (quiet ? " quiet" : " with windows"));
            TearDown();
            SetUp();
            const std::string victim = MakeFile("victim\\thesis.doc", kPrecious);
            const std::wstring temp = MakeWideFolder(kCyrillicName);
            std::wstring log = temp + L"\\" + kLogName;
            std::string shown = Root() + "\\" + kCyrillicShown + "\\" + kLogNameShown;
            switch (row.plant) {
            case Plant::HardLink:
                ASSERT_TRUE(CreateHardLinkW(log.c_str(), Widened(victim).c_str(), nullptr));
                break;
            case Plant::FolderLinkOnTheWay:
                ASSERT_TRUE(Link(Root() + "\\victim", Root() + "\\Ovrin"));
                log = WideRoot() + L"\\Ovrin\\" + kLogName;
                shown = Root() + "\\Ovrin\\" + kLogNameShown;
                break;
            case Plant::AFolder:
                ASSERT_TRUE(CreateDirectoryW(log.c_str(), nullptr));
                break;
            }
            const ovrin::test::Snapshot before = Machine();

            robot::ToolProcess tool(WideRoot() + L"\\work", Arguments(quiet, log));
            if (quiet) {
                const Watched watched = WatchUntilExit(tool);
                EXPECT_EQ(0, watched.mostWindows);
                EXPECT_EQ(DWORD{ovrin::exitcode::kLogNotOpened}, watched.exitCode);
            } else {
                const robot::MessageBoxSeen box = robot::WaitForMessageBox(tool.Id());
                ASSERT_NE(nullptr, box.hwnd);
                EXPECT_EQ("The log file cannot be written:\n" + shown + "\n" + row.reason, box.text);
                robot::Answer(box, IDOK);
                EXPECT_EQ(DWORD{ovrin::exitcode::kLogNotOpened}, tool.WaitForExit());
            }
            EXPECT_EQ(kPrecious, ReadFileText(victim));
            EXPECT_FALSE(WidePathExists(Widened(Root()) + L"\\victim\\" + kLogName));
            EXPECT_EQ(before, Machine()) << ovrin::test::Difference(before, Machine());
        }
    }
}

// The undo file too: what the run takes from the registry is written to it
// at the path the code page cannot spell, and a second run appends to it.
TEST_F(UiUnicodePaths, TheUndoFileGoesWhereTheWidePathSays) {
    const std::wstring undo = MakeWideFolder(kCyrillicName) + L"\\" + kJapaneseName + L".reg";
    for (const char* name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        const std::string key = MakeRegistryKey(name);
        WriteScript("-Base\nX\n-Alpha\nREGKILLKEY HKEY_LOCAL_MACHINE \"" + key + "\"\n");

        robot::ToolProcess tool(WideRoot() + L"\\work", L"/quiet /installfolder \"" + WideRoot() + L"\\inst\" /undo \"" +
                                                          undo + L"\"");
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(tool).exitCode);
        HKEY opened = nullptr;
        EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened));
        if (opened != nullptr) RegCloseKey(opened);
        const std::string text = ReadWideFile(undo);
        EXPECT_EQ(0u, text.find("REGEDIT4")) << text;
        // The key as the registry spells it, whose case the script's may not be.
        EXPECT_NE(std::string::npos, text.find("\\" + std::string(name) + "]\r\n")) << text;
    }
    EXPECT_NE(std::string::npos, ReadWideFile(undo).find("\\First]\r\n"));
}

// U+0131, the dotless i, is 'i' to the code page's look-alikes: the ANSI
// command line names win.ini, the wide one a file of its own.
TEST_F(UiUnicodePaths, ALookAlikeNameNeverReachesTheFileItLooksLike) {
    const std::wstring log = L"C:\\windows\\w\x0131n.ini";
    char ansi[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, log.c_str(), -1, ansi, MAX_PATH, nullptr, nullptr);
    if (lstrcmpiA(ansi, "C:\\windows\\win.ini") != 0) GTEST_SKIP() << "code page " << GetACP() << " gives " << ansi;
    const std::string bytes = ReadFileText("C:\\windows\\win.ini");

    robot::ToolProcess tool(WideRoot() + L"\\work", Arguments(true, log));
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(tool).exitCode);
    const std::string text = ReadWideFile(log);
    DeleteFileW(log.c_str());
    EXPECT_NE(std::string::npos, text.find("Exit code: 0\r\n")) << text;
    EXPECT_EQ(bytes, ReadFileText("C:\\windows\\win.ini"));
}

struct FolderCase {
    const char* name;
    const wchar_t* folder;
    const char* shown;
};

const FolderCase kFolderCases[] = {
    {"Cyrillic", kCyrillicName, kCyrillicShown},
    {"Japanese", kJapaneseName, "<U+65E5><U+672C>"},
};

TEST_F(UiUnicodePaths, AnInstallFolderTheCodePageCannotSpellIsCleaned) {
    for (const FolderCase& row : kFolderCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        const std::wstring folder = MakeWideFolder(row.folder);
        MakeWideFolder(std::wstring(row.folder) + L"\\Alpha");
        MakeWideFolder(std::wstring(row.folder) + L"\\Tavik");
        ASSERT_TRUE(WriteWideFile(folder + L"\\Alpha\\Alpha.exe", "x"));
        ASSERT_TRUE(WriteWideFile(folder + L"\\Tavik\\keep.txt", "x"));
        const std::string log = Root() + "\\run.log";

        robot::ToolProcess tool(WideRoot() + L"\\work",
                                L"/quiet /installfolder \"" + folder + L"\" /log \"" + Widened(log) + L"\"");
        EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, WatchUntilExit(tool).exitCode);
        EXPECT_FALSE(WidePathExists(folder + L"\\Alpha"));
        EXPECT_TRUE(WidePathExists(folder + L"\\Tavik\\keep.txt"));
        EXPECT_TRUE(FileExists(Root() + "\\inst\\Alpha\\Alpha.exe"));
        wchar_t shortPath[MAX_PATH] = {};
        ASSERT_NE(0u, GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH));
        const std::string reaching(shortPath, shortPath + wcslen(shortPath));  // Wine's short names are ASCII
        const std::string text = ReadFileText(log);
        EXPECT_NE(std::string::npos,
                  text.find("Install folder: " + reaching + " (" + Root() + "\\" + row.shown + ")")) << text;
    }
}

// The 95 family's wide calls fail: its command line is the ANSI one, where
// the path holds '?', which no path may hold.
TEST_F(UiUnicodePaths, TheNinetyFiveFamilyKeepsTheAnsiWay) {
    ToolVersion family("win98");
    const std::wstring folder = MakeWideFolder(kCyrillicName);
    {
        robot::ToolProcess tool(WideRoot() + L"\\work", Arguments(true, folder + L"\\run.log"));
        EXPECT_EQ(DWORD{ovrin::exitcode::kLogNotOpened}, WatchUntilExit(tool).exitCode);
        EXPECT_FALSE(WidePathExists(folder + L"\\run.log"));
    }
    MakeWideFolder(std::wstring(kCyrillicName) + L"\\Alpha");
    ASSERT_TRUE(WriteWideFile(folder + L"\\Alpha\\Alpha.exe", "x"));
    const std::string log = Root() + "\\run.log";
    robot::ToolProcess tool(WideRoot() + L"\\work",
                            L"/quiet /installfolder \"" + folder + L"\" /log \"" + Widened(log) + L"\"");
    EXPECT_EQ(DWORD{ovrin::exitcode::kInvalidCommandLine}, WatchUntilExit(tool).exitCode);
    EXPECT_TRUE(WidePathExists(folder + L"\\Alpha\\Alpha.exe"));
    EXPECT_NE(std::string::npos, ReadFileText(log).find("The command line is invalid at \"/installfolder ")) << ReadFileText(log);
}

}  // namespace
}  // namespace uitest
