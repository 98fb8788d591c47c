// /allusers with the real program: the commands under HKEY_CURRENT_USER
// reach the hives of the machine's other profiles, one in use (loaded
// below HKEY_USERS by this test, as the system loads a logged-on user's)
// and one on disk only (made with RegSaveKeyA, which the tool loads and
// unloads itself), on both families as Wine plays them. Wine never writes
// a loaded hive back to its file, so what the tool did inside a hive it
// loaded is read from its log and from the account of its run, which the
// tool makes while that hive is still loaded.
#include <algorithm>
#include <memory>

#include "tests/ui/RegeditImport.h"
#include "tests/ui/ToolVersion.h"
#include "tests/ui/UiCleaningSupport.h"
#include "tests/ui/UiQuietWatch.h"
#include "tests/ui/UiFixture.h"
#include "tests/wine/TestText.h"
#include "tests/wine/WineTestSupport.h"

namespace uitest {
namespace {

using ovrin::test::SetPrivilege;
using ovrin::test::SetText;
using ovrin::test::Upper;

const char kNtProfiles[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
const char k95Profiles[] = "Software\\Microsoft\\Windows\\CurrentVersion\\ProfileList";
const char kHiveSource[] = "Software\\OvrinAllUsersHiveSource";
const char kProductKey[] = "Software\\OvrinAllUsers\\Alpha";
const char kProductValueKey[] = "Software\\OvrinAllUsers";
const char kGuardedKey[] = "Software\\Policies\\OvrinAllUsers";

// A family as Wine plays it, with how it names and keeps its profiles.
struct Family {
    const char* name;
    const char* version;      // ToolVersion's; empty: the prefix's own
    const char* profileList;  // below HKEY_LOCAL_MACHINE
    const char* hiveFile;
    const char* inUse;        // the profiles' ids
    const char* onDisk;
};

const Family kFamilies[] = {
    {"NT family", "", kNtProfiles, "NTUSER.DAT", "S-1-5-21-0-0-0-1801", "S-1-5-21-0-0-0-1802"},
    {"NT 4.0", "nt40", kNtProfiles, "NTUSER.DAT", "S-1-5-21-0-0-0-1811", "S-1-5-21-0-0-0-1812"},
    {"95 family", "win98", k95Profiles, "USER.DAT", "ovrinann", "ovrinbob"},
};

void SetNumber(HKEY root, const std::string& key, const char* name, DWORD value) {
    HKEY handle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr));
    RegSetValueExA(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(handle);
}

bool KeyThere(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool ValueThere(HKEY root, const std::string& path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    const bool there = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return there;
}

// What a user's products left in a hive: the product's key, a value
// beside it, and a key below one the guards protect.
void FillUserKeys(HKEY root, const std::string& prefix) {
    SetText(root, prefix + kProductKey, "InstallDir", "C:\\Alpha");
    SetText(root, prefix + kProductValueKey, "AlphaPath", "C:\\Alpha");
    SetText(root, prefix + kGuardedKey, "Kept", "yes");
}

std::vector<std::string> SubkeysOfUsers() {
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[256] = {};
        DWORD size = sizeof name;
        if (RegEnumKeyExA(HKEY_USERS, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Lines are read for what they hold, not where it starts: a line may
// begin with a time, and the echo of a command may keep its case.
bool Holds(const std::string& line, const std::string& text) { return Upper(line).find(Upper(text)) != std::string::npos; }

int CountLinesWith(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return Holds(l, text); }));
}

// The log's lines up to the last message, which names some of what
// remains again, indented under its label.
std::vector<std::string> BeforeTheLastMessage(const std::vector<std::string>& lines) {
    const auto last = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return Holds(l, "Last message:"); });
    return std::vector<std::string>(lines.begin(), last);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class UiAllUsers : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetPrivilege(SE_BACKUP_NAME, true);
        SetPrivilege(SE_RESTORE_NAME, true);
    }

    void TearDown() override {
        for (const std::string& id : loaded_) RegUnLoadKeyA(HKEY_USERS, id.c_str());
        for (const std::string& entry : profiles_) RegDeleteKeyA(HKEY_LOCAL_MACHINE, entry.c_str());
        if (profilesSwitched_) {
            HKEY logon = nullptr;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Network\\Logon", 0, KEY_ALL_ACCESS, &logon) == ERROR_SUCCESS) {
                RegDeleteValueA(logon, "UserProfiles");
                RegCloseKey(logon);
            }
        }
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OvrinAllUsers");
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Policies\\OvrinAllUsers");
        RegDeleteTreeA(HKEY_CURRENT_USER, kHiveSource);
        version_.reset();
        loaded_.clear();
        profiles_.clear();
        UiTest::TearDown();
    }

    std::string Inst(const std::string& relative) const { return Root() + "\\inst\\" + relative; }
    std::string LogPath() const { return Root() + "\\run.log"; }
    std::string ProfileFolder(const std::string& id) const { return Root() + "\\profiles\\" + id; }
    std::string HiveFile(const Family& family, const std::string& id) const {
        return ProfileFolder(id) + "\\" + family.hiveFile;
    }

    // The product Alpha with its folder and its keys under HKEY_CURRENT_USER.
    void Products(const Family& family, const std::string& extra = std::string(), const char* head = "") {
        version_ = std::make_unique<ToolVersion>(family.version);
        MakeFile("inst\\Alpha\\Alpha.exe");
        MakeFile("inst\\Shared\\common.dll");
        SetCandidate(OutputPath, Inst("Shared"));
        WriteScript(std::string(head) + "-Base\nX\n-Alpha\nFILEKILLFOLDER \"@A\\Alpha\"\n" +
                    "REGKILLKEY HKEY_CURRENT_USER \"" + kProductKey + "\"\n" +
                    "REGKILLVALUE HKEY_CURRENT_USER \"" + kProductValueKey + "\" AlphaPath\n" + extra +
                    "SC SC_Common\n-SC_Common\nFILEKILLFOLDER \"@A\\Shared\"\n");
        FillUserKeys(HKEY_CURRENT_USER, "");
    }

    // A profile in the family's list; its folder is made, its hive is not.
    void RegisterProfile(const Family& family, const std::string& id) {
        MakeFolder("profiles\\" + id);
        const std::string entry = std::string(family.profileList) + "\\" + id;
        SetText(HKEY_LOCAL_MACHINE, entry, "ProfileImagePath", ProfileFolder(id));
        profiles_.push_back(entry);
        if (std::string(family.profileList) == k95Profiles) {
            SetNumber(HKEY_LOCAL_MACHINE, "Network\\Logon", "UserProfiles", 1);
            profilesSwitched_ = true;
        }
    }

    // A profile whose hive file holds the products' keys.
    void ProfileOnDisk(const Family& family, const std::string& id) {
        RegisterProfile(family, id);
        RegDeleteTreeA(HKEY_CURRENT_USER, kHiveSource);
        FillUserKeys(HKEY_CURRENT_USER, std::string(kHiveSource) + "\\");
        HKEY source = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kHiveSource, 0, KEY_ALL_ACCESS, &source));
        DeleteFileA(HiveFile(family, id).c_str());
        EXPECT_EQ(ERROR_SUCCESS, RegSaveKeyA(source, HiveFile(family, id).c_str(), nullptr));
        RegCloseKey(source);
        RegDeleteTreeA(HKEY_CURRENT_USER, kHiveSource);
    }

    // A profile whose user is logged on: its hive is loaded under its id.
    void ProfileInUse(const Family& family, const std::string& id) {
        ProfileOnDisk(family, id);
        ASSERT_EQ(ERROR_SUCCESS, RegLoadKeyA(HKEY_USERS, id.c_str(), HiveFile(family, id).c_str()));
        loaded_.push_back(id);
    }

    DWORD RunQuiet(const std::string& switches) {
        robot::ToolProcess tool(WorkFolder(), "/quiet " + switches + " /log \"" + LogPath() + "\"");
        const Watched watched = WatchUntilExit(tool);
        EXPECT_EQ(0, watched.mostWindows);
        return watched.exitCode;
    }

    std::vector<std::string> LogLines() const { return Lines(ovrin::test::ReadBytes(LogPath())); }

    // No name of ours is left below HKEY_USERS, and the file loads again.
    void ExpectUnloaded(const Family& family, const std::string& id) {
        for (const std::string& name : SubkeysOfUsers()) {
            EXPECT_EQ(std::string::npos, name.find("OvrinCleanTool")) << "still loaded: HKEY_USERS\\" << name;
        }
        const std::string again = "OvrinAllUsersTestReload";
        EXPECT_EQ(ERROR_SUCCESS, RegLoadKeyA(HKEY_USERS, again.c_str(), HiveFile(family, id).c_str()));
        RegUnLoadKeyA(HKEY_USERS, again.c_str());
    }

    std::unique_ptr<ToolVersion> version_;
    std::vector<std::string> loaded_;
    std::vector<std::string> profiles_;
    bool profilesSwitched_ = false;
};

class UiAllUsersFamily : public UiAllUsers, public ::testing::WithParamInterface<Family> {};

// Every profile's hive loses the products' keys with the running user's;
// the log names the hives it reached and under each change the hive it
// went to; the hive it loaded goes again.
TEST_P(UiAllUsersFamily, AllUsersRemovesTheKeysFromEveryUsersHive) {
    const Family& family = GetParam();
    Products(family);
    ProfileInUse(family, family.inUse);
    ProfileOnDisk(family, family.onDisk);

    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet("/allusers"));

    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, kProductKey));
    EXPECT_FALSE(ValueThere(HKEY_CURRENT_USER, kProductValueKey, "AlphaPath"));
    const std::string inUse = std::string(family.inUse) + "\\";
    EXPECT_FALSE(KeyThere(HKEY_USERS, inUse + kProductKey));
    EXPECT_FALSE(ValueThere(HKEY_USERS, inUse + kProductValueKey, "AlphaPath"));
    EXPECT_TRUE(KeyThere(HKEY_USERS, inUse + kGuardedKey)) << "nothing the script does not name goes";
    ExpectUnloaded(family, family.onDisk);

    const std::vector<std::string> lines = LogLines();
    const std::string onDiskHive = std::string("HKEY_USERS\\") + family.onDisk;
    for (const std::string& line : {
             std::string("All users: the hive of ") + family.inUse + ", profile " + ProfileFolder(family.inUse) +
                 ": in use, reached as it is",
             std::string("All users: the hive of ") + family.onDisk + ", profile " + ProfileFolder(family.onDisk) +
                 ": loaded from " + HiveFile(family, family.onDisk),
             "removed: HKEY_CURRENT_USER\\" + std::string(kProductKey),
             "removed: HKEY_USERS\\" + inUse + kProductKey,
             "removed: " + onDiskHive + "\\" + kProductKey,
             "removed: " + onDiskHive + "\\" + kProductValueKey + ", value \"AlphaPath\"",
             std::string("All users: the hive of ") + family.onDisk + ", profile " + ProfileFolder(family.onDisk) +
                 ": unloaded",
             std::string("Remains: nothing"),
         }) {
        EXPECT_EQ(1, CountLinesWith(lines, line)) << "not once: \"" << line << "\" in\n" << Joined(lines);
    }
    // Each hive's outcomes stand under the line that names it.
    for (const char* id : {family.inUse, family.onDisk}) {
        bool named = false;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            named = named || (Holds(lines[i], std::string("    in the hive of ") + id + ", profile " + ProfileFolder(id)) &&
                              Holds(lines[i + 1], std::string("removed: HKEY_USERS\\") + id + "\\" + kProductKey));
        }
        EXPECT_TRUE(named) << id << " not named above its outcome in\n" << Joined(lines);
    }
    EXPECT_EQ(0, CountLinesWith(lines, "OvrinCleanTool-")) << "the temporary name is ours alone:\n" << Joined(lines);
}

// Without the switch no other hive is looked at: the hive in use keeps
// every key, and the log names no hive.
TEST_P(UiAllUsersFamily, WithoutAllUsersOtherHivesKeepTheirKeys) {
    const Family& family = GetParam();
    Products(family);
    ProfileInUse(family, family.inUse);
    ProfileOnDisk(family, family.onDisk);

    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet(""));

    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, kProductKey));
    const std::string inUse = std::string(family.inUse) + "\\";
    EXPECT_TRUE(KeyThere(HKEY_USERS, inUse + kProductKey));
    EXPECT_TRUE(ValueThere(HKEY_USERS, inUse + kProductValueKey, "AlphaPath"));
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(0, CountLinesWith(lines, "All users")) << Joined(lines);
    EXPECT_EQ(0, CountLinesWith(lines, "HKEY_USERS")) << Joined(lines);
}

// A hive that cannot be loaded (its file is missing, or not a hive) is
// named when the run starts and in what remains, once each, and the run
// ends with 1603; the hives that load lose their keys all the same.
TEST_P(UiAllUsersFamily, AHiveThatCannotBeLoadedIsNamedAndGives1603) {
    const Family& family = GetParam();
    Products(family);
    ProfileOnDisk(family, family.onDisk);
    const std::string missing = std::string(family.inUse) + "x";
    RegisterProfile(family, missing);
    const std::string damaged = std::string(family.inUse) + "y";
    RegisterProfile(family, damaged);
    MakeFile("profiles\\" + damaged + "\\" + family.hiveFile, "not a hive at all");

    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, RunQuiet("/allusers"));

    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, kProductKey));
    ExpectUnloaded(family, family.onDisk);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(1, CountLinesWith(lines, "removed: HKEY_USERS\\" + std::string(family.onDisk) + "\\" + kProductKey))
        << Joined(lines);
    // The missing file is the system's error 2; what Wine says of a damaged
    // one (1017) is not what every Windows says.
    for (const std::string& named : {
             "the hive of " + missing + ", profile " + ProfileFolder(missing) + ": " + HiveFile(family, missing) +
                 " could not be loaded, error 2",
             "the hive of " + damaged + ", profile " + ProfileFolder(damaged) + ": " + HiveFile(family, damaged) +
                 " could not be loaded, error ",
         }) {
        EXPECT_EQ(1, CountLinesWith(lines, "All users: " + named)) << Joined(lines);
        EXPECT_EQ(1, CountLinesWith(BeforeTheLastMessage(lines), "    " + named)) << "once among what remains:\n"
                                                                                 << Joined(lines);
    }
}

// A key the guards protect under HKEY_CURRENT_USER is protected in every
// user's hive: refused there too, and it stays.
TEST_P(UiAllUsersFamily, AGuardedKeyInAnotherUsersHiveStays) {
    const Family& family = GetParam();
    Products(family, "REGKILLKEY HKEY_CURRENT_USER \"Software\\Policies\"\n");
    ProfileInUse(family, family.inUse);
    ProfileOnDisk(family, family.onDisk);

    // The protected key stays wherever it is, and so the run is incomplete.
    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, RunQuiet("/allusers"));

    const std::string inUse = std::string(family.inUse) + "\\";
    EXPECT_TRUE(KeyThere(HKEY_USERS, inUse + kGuardedKey));
    EXPECT_FALSE(KeyThere(HKEY_USERS, inUse + kProductKey));
    const std::vector<std::string> lines = LogLines();
    for (const char* id : {family.inUse, family.onDisk}) {
        EXPECT_EQ(1, CountLinesWith(lines, std::string("refused: HKEY_USERS\\") + id + "\\SOFTWARE\\POLICIES (a protected"))
            << Joined(lines);
        const std::string remains = std::string("    HKEY_USERS\\") + id + "\\SOFTWARE\\POLICIES";
        EXPECT_EQ(1, CountLinesWith(BeforeTheLastMessage(lines), remains)) << "among what remains:\n" << Joined(lines);
    }
    ExpectUnloaded(family, family.onDisk);
}

// With /undo, each hive's keys are named in the undo file as that user's
// session holds them, HKEY_USERS\<id>, never as the running user's; regedit
// puts them back into the hives that are loaded under those names.
TEST_P(UiAllUsersFamily, TheUndoFileNamesEveryUsersHiveAsItsOwn) {
    const Family& family = GetParam();
    Products(family);
    ProfileInUse(family, family.inUse);
    ProfileOnDisk(family, family.onDisk);
    const std::string undo = Root() + "\\undo.reg";

    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet("/allusers /undo \"" + undo + "\""));

    const std::string text = Upper(ovrin::test::ReadBytes(undo));
    for (const std::string& root : {std::string("HKEY_CURRENT_USER"), std::string("HKEY_USERS\\") + family.inUse,
                                    std::string("HKEY_USERS\\") + family.onDisk}) {
        for (const std::string& key : {"[" + root + "\\" + kProductKey + "]\r\n\"INSTALLDIR\"=\"C:\\\\ALPHA\"\r\n",
                                       "[" + root + "\\" + kProductValueKey + "]\r\n\"ALPHAPATH\"=\"C:\\\\ALPHA\"\r\n"}) {
            EXPECT_NE(std::string::npos, text.find(Upper(key))) << "no " << key << " in\n" << text;
        }
    }
    EXPECT_EQ(std::string::npos, text.find("OVRINCLEANTOOL-")) << "the temporary name is ours alone:\n" << text;

    // Wine writes no hive back at its unload: the one on disk is loaded
    // under its id only so that the import has its hive to go into.
    ASSERT_EQ(ERROR_SUCCESS, RegLoadKeyA(HKEY_USERS, family.onDisk, HiveFile(family, family.onDisk).c_str()));
    loaded_.push_back(family.onDisk);
    ASSERT_EQ(0u, ImportWithRegedit(undo));
    const std::string inUse = std::string(family.inUse) + "\\";
    EXPECT_TRUE(KeyThere(HKEY_CURRENT_USER, kProductKey));
    EXPECT_TRUE(ValueThere(HKEY_CURRENT_USER, kProductValueKey, "AlphaPath"));
    EXPECT_TRUE(KeyThere(HKEY_USERS, inUse + kProductKey));
    EXPECT_TRUE(ValueThere(HKEY_USERS, inUse + kProductValueKey, "AlphaPath"));
}

INSTANTIATE_TEST_SUITE_P(Families, UiAllUsersFamily, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return RowName::TestName(info.param.name); });

// With windows the switch works as in the quiet run: the AUTOSTART run,
// confirmed, reaches both hives and lets the loaded one go.
TEST_F(UiAllUsers, WithWindowsAllUsersReachesEveryHiveToo) {
    const Family& family = kFamilies[0];
    Products(family, std::string(), "AUTOSTART\n");
    ProfileInUse(family, family.inUse);
    ProfileOnDisk(family, family.onDisk);

    robot::ToolProcess tool(WorkFolder(), "/allusers /log \"" + LogPath() + "\"");
    const robot::MessageBoxSeen confirm = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, confirm.hwnd);
    EXPECT_EQ(0u, confirm.text.find(kConfirmHead)) << confirm.text;
    robot::Answer(confirm, IDYES);
    const robot::MessageBoxSeen done = robot::WaitForMessageBox(tool.Id());
    ASSERT_NE(nullptr, done.hwnd);
    EXPECT_EQ(kDone, done.text);
    robot::Answer(done, IDOK);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, tool.WaitForExit());

    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, kProductKey));
    EXPECT_FALSE(KeyThere(HKEY_USERS, std::string(family.inUse) + "\\" + kProductKey));
    ExpectUnloaded(family, family.onDisk);
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(1, CountLinesWith(lines, "removed: HKEY_USERS\\" + std::string(family.onDisk) + "\\" + kProductKey))
        << Joined(lines);
}

// Another user's traces are traces for /detect; after the run they are
// gone. A start that ends before any command ran has not looked into a
// hive it could not load: no trace found becomes 1603 for /quiet and 1
// for /detect, which may not call such a machine clean.
TEST_F(UiAllUsers, DetectSeesAnotherUsersTracesAndNoStartCallsAnUnseenHiveClean) {
    const Family& family = kFamilies[0];
    Products(family);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OvrinAllUsers");
    ProfileInUse(family, family.inUse);
    DeleteFileA(Inst("Alpha\\Alpha.exe").c_str());
    RemoveDirectoryA(Inst("Alpha").c_str());

    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet("/detect")) << "the running user has no trace";
    EXPECT_EQ(DWORD{ovrin::exitcode::kTraceFound}, RunQuiet("/detect /allusers"));
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet("/allusers"));
    EXPECT_FALSE(KeyThere(HKEY_USERS, std::string(family.inUse) + "\\" + kProductKey));
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet("/detect /allusers"));
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet("/allusers")) << "nothing left: no trace";

    const std::string missing = std::string(family.inUse) + "x";
    RegisterProfile(family, missing);
    EXPECT_EQ(DWORD{ovrin::exitcode::kTraceFound}, RunQuiet("/detect /allusers"));
    std::vector<std::string> lines = LogLines();
    EXPECT_EQ(1, CountLinesWith(lines, "All users: 1 hive could not be loaded and was not looked at: a trace may be there."))
        << Joined(lines);
    EXPECT_EQ(DWORD{ovrin::exitcode::kIncomplete}, RunQuiet("/allusers"));
    lines = LogLines();
    EXPECT_EQ(1, CountLinesWith(lines, "the run cannot say that nothing remains")) << Joined(lines);
    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet("/detect")) << "without the switch no hive is looked for";
}

// The 95 family keeps one set of settings for everybody unless user
// profiles are on: a profile list left from before is not followed.
TEST_F(UiAllUsers, On95FamilyWithProfilesOffNoOtherHiveIsReached) {
    const Family& family = kFamilies[2];
    Products(family);
    ProfileInUse(family, family.inUse);
    SetNumber(HKEY_LOCAL_MACHINE, "Network\\Logon", "UserProfiles", 0);

    EXPECT_EQ(DWORD{ovrin::exitcode::kFinished}, RunQuiet("/allusers"));

    EXPECT_FALSE(KeyThere(HKEY_CURRENT_USER, kProductKey));
    EXPECT_TRUE(KeyThere(HKEY_USERS, std::string(family.inUse) + "\\" + kProductKey));
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(1, CountLinesWith(lines, "All users: no other user's profile")) << Joined(lines);
}

}  // namespace
}  // namespace uitest
