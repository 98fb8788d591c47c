// What quiet runs hand to the restart, against both families' queues as
// they stand afterwards: every entry the run adds is in its log, a folder
// that would still hold something at the restart is not queued, and three
// runs over the same held file queue it once. A file another program holds
// open with delete sharing is logged as going when that program closes it.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/LogText.h"
#include "tests/ui/ToolVersion.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiFixture.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/ui/WineRestart.h"
#include "tests/wine/TestText.h"
#include "tests/wine/UnixLinks.h"

namespace uitest {
namespace {

const char kWininit[] = "C:\\windows\\wininit.ini";
const char kSessionManager[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";

using ovrin::test::Upper;

// The NT family's queue: its strings in order, upper-cased.
std::vector<std::string> PendingOperations() {
    HKEY key = nullptr;
    std::string text;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    DWORD size = 0;
    if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
        text.assign(size, '\0');
        if (RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&text[0]), &size) != ERROR_SUCCESS) {
            text.clear();
        }
    }
    RegCloseKey(key);
    std::vector<std::string> strings;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find('\0', pos), text.size());
        strings.push_back(Upper(text.substr(pos, end - pos)));
        pos = end + 1;
    }
    return strings;
}

// How often the queues name `path` for deletion: "\??\path" with an
// empty target in PendingFileRenameOperations, or a NUL= line with its
// short path in WININIT.INI.
int TimesQueued(const std::string& path) {
    int times = 0;
    const std::vector<std::string> pending = PendingOperations();
    for (std::size_t i = 0; i + 1 < pending.size(); i += 2) {
        if (pending[i] == "\\??\\" + Upper(path) && pending[i + 1].empty()) ++times;
    }
    char shortPath[MAX_PATH] = {};
    GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
    const std::string wininit = Upper(ReadFileText(kWininit));
    const std::string line = "NUL=" + Upper(shortPath) + "\r\n";
    for (std::size_t at = wininit.find(line); at != std::string::npos; at = wininit.find(line, at + 1)) ++times;
    return times;
}

// Held\held.txt is held; Held\Sub goes now. With a link that cannot be
// removed (Wine removes no Unix link), Held itself would stay at the
// restart. The 95 family queues files only.
struct ScheduleCase {
    const char* name;
    const char* version;
    bool linkInTree;
    bool folderQueued;
    DWORD exitCode;  // what remains after the restart makes it 1603
};

const ScheduleCase kScheduleCases[] = {
    {"Nt", "", false, true, ovrin::exitcode::kRestartNeeded},
    {"NtWithALinkLeft", "", true, false, ovrin::exitcode::kIncomplete},
    {"Win98", "win98", false, false, ovrin::exitcode::kIncomplete},
};

class UiRestartSchedule : public UiTest {
protected:
    std::string Inst(const std::string& relative) const { return Root() + "\\inst\\" + relative; }
    std::string LogPath() const { return Root() + "\\run.log"; }
    DWORD QuietRun() const {
        robot::ToolProcess tool(WorkFolder(), "/quiet /installfolder \"" + Root() + "\\inst\" /log \"" + LogPath() +
                                                  "\"");
        return WatchUntilExit(tool).exitCode;
    }
};

bool HasLine(const std::string& text, const std::string& line) { return HasLogLine(text, line); }

TEST_F(UiRestartSchedule, EveryEntryAddedIsLoggedAndThreeRunsQueueItOnce) {
    for (const ScheduleCase& row : kScheduleCases) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ToolVersion version(row.version);
        MakeFile("inst\\Held\\held.txt");
        MakeFile("inst\\Held\\Sub\\other.txt");
        MakeFile("outside\\target.txt");
        const std::string link = Inst("Held\\link");
        if (row.linkInTree) {
            ASSERT_TRUE(ovrin::test::MakeUnixLink(ovrin::test::UnixPath(Root() + "\\outside"),
                                                  ovrin::test::UnixPath(Inst("Held")) + "/link", link));
        }
        WriteScript("-Base\nX\n-Held\nFILEKILLFOLDER \"@A\\Held\"\n");
        const std::string file = Inst("HELD\\held.txt");
        const std::string folder = Inst("HELD");
        HeldFile held(Inst("Held\\held.txt"));
        ASSERT_TRUE(held.Held());

        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            EXPECT_EQ(row.exitCode, QuietRun());
            const std::string log = ReadFileText(LogPath());
            EXPECT_TRUE(HasLine(log, "    scheduled for the restart: " + file)) << log;
            EXPECT_EQ(row.folderQueued, HasLine(log, "    scheduled for the restart: " + folder)) << log;
            EXPECT_EQ(1, TimesQueued(Inst("Held\\held.txt")));
            EXPECT_EQ(row.folderQueued ? 1 : 0, TimesQueued(Inst("Held")));
            // The result line counts what the restart deletes; what the
            // restart cannot finish makes the run incomplete.
            const std::vector<std::string> lines = LogLinesOf(log);
            ASSERT_FALSE(lines.empty());
            const ResultRead result = ReadResultLine(lines.back());
            ASSERT_TRUE(result.parsed) << lines.back();
            EXPECT_EQ(static_cast<int>(row.exitCode), result.code);
            EXPECT_EQ(row.folderQueued ? 2 : 1, result.scheduled);
            if (row.exitCode == ovrin::exitcode::kRestartNeeded) EXPECT_EQ(0, result.left);
            else EXPECT_LT(0, result.left);
            EXPECT_EQ(row.exitCode == ovrin::exitcode::kRestartNeeded ? "restart needed (files are deleted at the restart)"
                                                                      : "incomplete",
                      result.words);
            EXPECT_TRUE(HasLine(log, row.exitCode == ovrin::exitcode::kRestartNeeded ? "Product: Held: removed"
                                                                                     : "Product: Held: partly removed"))
                << log;
        }
        held.Release();
        ASSERT_TRUE(RestartWine());
        EXPECT_FALSE(FileExists(Inst("Held\\held.txt")));
        EXPECT_TRUE(FileExists(Root() + "\\outside\\target.txt"));
        if (row.linkInTree) ovrin::test::RemoveUnixLink(ovrin::test::UnixPath(Inst("Held")) + "/link", link);
    }
}

// Opened by another program that lets others delete it: the deletion is
// accepted, but the file is there until that program closes it.
TEST_F(UiRestartSchedule, AFileHeldWithDeleteSharingIsLoggedAsGoingWhenItIsClosed) {
    MakeFile("inst\\Held\\held.txt");
    WriteScript("-Base\nX\n-Held\nFILEKILLFILE \"@A\\Held\" held.txt\n");
    HANDLE holder = CreateFileA(Inst("Held\\held.txt").c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);

    QuietRun();
    const std::string log = ReadFileText(LogPath());
    const bool stillThere = FileExists(Inst("Held\\held.txt"));
    CloseHandle(holder);
    EXPECT_TRUE(stillThere) << "the system removed it at once: nothing to tell";
    EXPECT_TRUE(HasLine(log, "    removed when the program holding it closes it: " + Inst("HELD\\HELD.TXT"))) << log;
    EXPECT_FALSE(HasLine(log, "    removed: " + Inst("HELD\\HELD.TXT"))) << log;
    EXPECT_FALSE(FileExists(Inst("Held\\held.txt")));
}

}  // namespace
}  // namespace uitest
