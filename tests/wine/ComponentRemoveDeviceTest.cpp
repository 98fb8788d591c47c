// CallRemoveDevice on fixture driver libraries that record, under a scratch
// key, how often they were loaded and which flag RemoveDevice received.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/ComponentActions.h"
#include "actions/Platform.h"
#include "tests/wine/ComponentFixtures.h"
#include "tests/wine/RegistryTestKey.h"
#include "tests/wine/UnixLinks.h"

namespace ovrin {
namespace {

using test::TestRegistryKey;

const DWORD kNotRecorded = 0xDEADBEEF;

// Points the fixture libraries (in this process and in children) at a
// scratch key for as long as the object lives.
class DriverRecord {
public:
    DriverRecord() : scratch_("RemoveDevice") {
        SetEnvironmentVariableA("OVRIN_DRIVER_FIXTURE_KEY", scratch_.Path().c_str());
    }
    ~DriverRecord() { SetEnvironmentVariableA("OVRIN_DRIVER_FIXTURE_KEY", nullptr); }

    DWORD Value(const char* name) const {
        DWORD type = 0;
        std::string bytes;
        if (!scratch_.ReadValue("", name, type, bytes) || type != REG_DWORD || bytes.size() != 4) {
            return kNotRecorded;
        }
        return *reinterpret_cast<const DWORD*>(bytes.data());
    }

private:
    TestRegistryKey scratch_;
};

TEST(ComponentActionsRemoveDevice, LibraryWithoutEntryIsLoadedAndUnloaded) {
    DriverRecord record;
    const std::string library = test::FixturePath("ovrin_driver_no_entry.dll");
    CallRemoveDevice(library);
    EXPECT_EQ(1u, record.Value("Loads"));
    EXPECT_EQ(kNotRecorded, record.Value("Flag"));
    EXPECT_EQ(nullptr, GetModuleHandleA(library.c_str()));
}

TEST(ComponentActionsRemoveDevice, EmptyOrMissingLibraryCallsNothing) {
    DriverRecord record;
    CallRemoveDevice("");
    CallRemoveDevice("C:\\Ovrin missing\\ovrin_driver.dll");
    EXPECT_EQ(kNotRecorded, record.Value("Loads"));
}

TEST(ComponentActionsRemoveDevice, EntryCalledOnceAndLibraryUnloaded) {
    DriverRecord record;
    const std::string library = test::FixturePath("ovrin_driver.dll");
    CallRemoveDevice(library);
    EXPECT_EQ(1u, record.Value("Loads"));
    EXPECT_EQ(MachinePlatform().ntUpTo4 ? 1u : 0u, record.Value("Flag"));
    EXPECT_EQ(GetVersion(), record.Value("Version"));
    EXPECT_EQ(nullptr, GetModuleHandleA(library.c_str()));
}

// The flag is the platform's answer, whichever platform is set.
TEST(ComponentActionsRemoveDevice, FlagFollowsThePlatform) {
    const std::string library = test::FixturePath("ovrin_driver.dll");
    for (const bool ntUpTo4 : {true, false}) {
        Platform platform = MachinePlatform();
        platform.ntUpTo4 = ntUpTo4;
        const ScopedPlatform set(platform);
        DriverRecord record;
        CallRemoveDevice(library);
        EXPECT_EQ(ntUpTo4 ? 1u : 0u, record.Value("Flag")) << ntUpTo4;
    }
}

// A library planted under the name a script gives (PakDrv.dll) in the
// working directory, which the search path looks in: no form of the name
// but its full path loads it.
TEST(ComponentActionsRemoveDevice, PlantedLibraryIsLoadedOnlyByFullPath) {
    DriverRecord record;
    test::ScratchFolder folder("Planted");
    ASSERT_TRUE(CopyFileA(test::FixturePath("ovrin_driver.dll").c_str(), (folder / "PakDrv.dll").c_str(), FALSE));
    test::WorkingDirectory here(folder.Path());
    for (const std::string& name : {std::string("PakDrv.dll"), std::string("PakDrv"), std::string(".\\PakDrv.dll"),
                                    folder.Path().substr(2) + "\\PakDrv.dll", folder.Path() + "\\.\\PakDrv.dll"}) {
        CallRemoveDevice(name);
        EXPECT_EQ(kNotRecorded, record.Value("Loads")) << name;
    }
    CallRemoveDevice(folder / "PakDrv.dll");
    EXPECT_EQ(1u, record.Value("Loads"));
    EXPECT_NE(kNotRecorded, record.Value("Flag"));
}

// Wine reads the Windows version when a process starts, per program from
// HKCU\Software\Wine\AppDefaults\<exe>, so each setting gets a fresh child.
class RunnerVersion {
public:
    RunnerVersion() {
        HKEY key = nullptr;
        hadAppDefaults_ = RegOpenKeyExA(HKEY_CURRENT_USER, kAppDefaults, 0, KEY_READ, &key) ==
                          ERROR_SUCCESS;
        if (hadAppDefaults_) RegCloseKey(key);
    }
    ~RunnerVersion() {
        RegDeleteTreeA(HKEY_CURRENT_USER, RunnerKey().c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, RunnerKey().c_str());
        if (!hadAppDefaults_) RegDeleteKeyA(HKEY_CURRENT_USER, kAppDefaults);
    }

    void Set(const std::string& version) const {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, RunnerKey().c_str(), 0, nullptr,
                                                 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                       static_cast<DWORD>(version.size() + 1));
        RegCloseKey(key);
    }

private:
    static constexpr const char* kAppDefaults = "Software\\Wine\\AppDefaults";
    static std::string RunnerKey() {
        return std::string(kAppDefaults) + "\\remove_device_runner.exe";
    }
    bool hadAppDefaults_ = false;
};

struct VersionCase {
    const char* wineVersion;
    DWORD expectedFlag;
    bool ntFamily;
    DWORD major;
};

TEST(ComponentActionsRemoveDevice, FlagFollowsTheWindowsVersion) {
    const std::vector<VersionCase> cases = {
        {"nt40", 1, true, 4},
        {"win98", 0, false, 4},
        {"win95", 0, false, 4},
        {"winxp", 0, true, 5},
        {"win2k", 0, true, 5},
        // Like Windows 8.1 and later, Wine reports 6.2 to a program without
        // a compatibility manifest.
        {"win10", 0, true, 6},
    };
    RunnerVersion runnerVersion;
    const std::string command = "\"" + test::FixturePath("remove_device_runner.exe") + "\" \"" +
                                test::FixturePath("ovrin_driver.dll") + "\"";
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.wineVersion);
        DriverRecord record;
        runnerVersion.Set(c.wineVersion);
        ASSERT_EQ(0, test::RunToEnd(command));
        const DWORD version = record.Value("Version");
        // The child must really have run as the system asked for.
        EXPECT_EQ(c.ntFamily, (version & 0x80000000u) == 0) << std::hex << version;
        EXPECT_EQ(c.major, version & 0xFFu) << std::hex << version;
        EXPECT_EQ(c.expectedFlag, record.Value("Flag")) << std::hex << version;
        EXPECT_EQ(1u, record.Value("Loads"));
    }
}

}  // namespace
}  // namespace ovrin

namespace ovrin {
namespace {

// A folder of the library's path that is a link leads to another library
// than the one the script names: nothing is loaded, whichever command asks.
TEST(ComponentActionsLinks, NothingIsLoadedOrRunThroughALinkOnTheWay) {
    DriverRecord record;
    test::ScratchFolder elsewhere("LinkTarget");
    test::ScratchFolder product("LinkProduct");
    ASSERT_TRUE(CopyFileA(test::FixturePath("ovrin_driver.dll").c_str(), (elsewhere / "PakDrv.dll").c_str(), FALSE));
    const std::string link = product / "Drivers";
    ASSERT_TRUE(test::MakeUnixLink(test::UnixPath(elsewhere.Path()), test::UnixPath(link), link));
    const std::string throughLink = link + "\\PakDrv.dll";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(throughLink.c_str())) << "the link leads to the library";

    CallRemoveDevice(throughLink);
    UnregisterServer(throughLink);
    EXPECT_EQ(kNotRecorded, record.Value("Loads"));
    CallRemoveDevice(elsewhere / "PakDrv.dll");
    EXPECT_EQ(1u, record.Value("Loads")) << "the library itself, named by its own path, loads";
    EXPECT_TRUE(test::RemoveUnixLink(test::UnixPath(link), link));
}

}  // namespace
}  // namespace ovrin
