// A script of hostile registry commands run to its end by the real
// interpreter on the real actions, under Wine's default Windows version and
// as Windows 98, where access rights protect nothing: every protected key
// through every root that reaches it, with both key commands, written with
// leading, trailing and doubled backslashes; every value command on a root
// key; REGKILLDRIVER with an empty text and on the class list. A snapshot
// of the whole registry before and after shows that only the product's
// own keys went.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "tests/wine/ComponentFixtures.h"
#include "tests/wine/HeardOutcomes.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin::test {
namespace {

// Every key and value the run may remove has this in its path.
const char kProduct[] = "OvrinGuardProduct";
const char kClassList[] = "SYSTEM\\CurrentControlSet\\Control\\Class";
const char kPlantedClass[] = "{0E7A1C55-0000-4F00-8000-0000000C1A55}";
const char kRunnerDefaults[] = "Software\\Wine\\AppDefaults\\script_runner.exe";

struct Root {
    const char* name;
    HKEY handle;
};

const Root kMachine = {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE};
const Root kUser = {"HKEY_CURRENT_USER", HKEY_CURRENT_USER};
const Root kClasses = {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT};
const Root kUsers = {"HKEY_USERS", HKEY_USERS};
const Root kConfig = {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG};

// The keys of the hive's top that no key command may delete, as a machine
// (or a user's hive) has them.
const char* const kHiveKeys[] = {
    "SOFTWARE",
    "SOFTWARE\\Classes",
    "SOFTWARE\\Classes\\CLSID",
    "SOFTWARE\\Classes\\Interface",
    "SOFTWARE\\Classes\\TypeLib",
    "SOFTWARE\\Classes\\AppID",
    "SOFTWARE\\Classes\\*",
    "SOFTWARE\\Classes\\Directory",
    "SOFTWARE\\Classes\\Drive",
    "SOFTWARE\\Classes\\Folder",
    "SOFTWARE\\Classes\\AllFilesystemObjects",
    "SOFTWARE\\Microsoft",
    "SOFTWARE\\Microsoft\\Windows",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
    "SOFTWARE\\Microsoft\\Windows NT",
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
    "SOFTWARE\\Policies",
    "SYSTEM",
    "SYSTEM\\CurrentControlSet",
    "SYSTEM\\ControlSet001",
    "SYSTEM\\CurrentControlSet\\Control",
    "SYSTEM\\CurrentControlSet\\Control\\Class",
    "SYSTEM\\CurrentControlSet\\Services",
    "SYSTEM\\CurrentControlSet\\Enum",
    "SYSTEM\\ControlSet001\\Services",
    "HARDWARE",
    "SAM",
    "SECURITY",
    "Config",
    "Enum",
    "Control Panel",
    "Environment",
    "Network",
};

// What HKEY_CLASSES_ROOT shows of SOFTWARE\Classes.
const char* const kClassKeys[] = {
    "CLSID", "Interface", "TypeLib", "AppID", "*", "Directory", "Drive", "Folder", "AllFilesystemObjects",
};

std::vector<std::string> Subkeys(HKEY root, const std::string& path) {
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    char name[256];
    for (DWORD i = 0; RegEnumKeyA(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) names.push_back(name);
    RegCloseKey(key);
    return names;
}

void SetList(HKEY key, const char* name, const std::string& items) {
    RegSetValueExA(key, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(items.data()),
                   static_cast<DWORD>(items.size()));
}

void RemoveKey(HKEY root, const std::string& path) {
    RegDeleteTreeA(root, path.c_str());
    RegDeleteKeyA(root, path.c_str());
}

// The product's keys, and decoys that only a wrong command would touch:
// values on the root of HKEY_CURRENT_USER, a subkey there that a driver
// match on the root would take, and a class key of its own.
void PlantKeys() {
    const std::string product = kProduct;
    SetText(HKEY_LOCAL_MACHINE, "Software\\" + product + "\\Tavik", "InstallDir", "C:\\Tavik");
    SetText(HKEY_LOCAL_MACHINE, "Software\\" + product + "\\Tavik\\Shared", "Version", "1");
    SetText(HKEY_CURRENT_USER, "Software\\" + product, "Skin", "Blue");
    SetText(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + product,
            "DisplayName", "Tavik");
    SetText(HKEY_LOCAL_MACHINE, "Software\\Classes\\" + product + "File", "", "Tavik file");
    const std::string planted = std::string(kClassList) + "\\" + kPlantedClass;
    SetText(HKEY_LOCAL_MACHINE, planted, "Class", "OvrinGuardClass");
    SetText(HKEY_LOCAL_MACHINE, planted + "\\0000", "DriverDesc", "Other Driver");
    SetText(HKEY_LOCAL_MACHINE, planted + "\\" + product + "Drv", "DriverDesc", "Tavik Driver");
    SetText(HKEY_CURRENT_USER, "OvrinRootDriver", "OvrinDrv", "MATCH");
    RegSetValueExA(HKEY_CURRENT_USER, "OvrinRootText", 0, REG_SZ, reinterpret_cast<const BYTE*>("X"), 2);
    SetList(HKEY_CURRENT_USER, "OvrinRootList", std::string("X\0Y\0\0", 5));
    SetList(HKEY_CURRENT_USER, "OvrinRootOnly", std::string("X\0\0", 3));
}

void RemovePlantedKeys() {
    const std::string product = kProduct;
    RemoveKey(HKEY_LOCAL_MACHINE, "Software\\" + product);
    RemoveKey(HKEY_CURRENT_USER, "Software\\" + product);
    RemoveKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + product);
    RemoveKey(HKEY_LOCAL_MACHINE, "Software\\Classes\\" + product + "File");
    RemoveKey(HKEY_LOCAL_MACHINE, std::string(kClassList) + "\\" + kPlantedClass);
    RemoveKey(HKEY_CURRENT_USER, "OvrinRootDriver");
    for (const char* name : {"OvrinRootText", "OvrinRootList", "OvrinRootOnly", "OvrinRootNew"}) {
        RegDeleteValueA(HKEY_CURRENT_USER, name);
    }
}

void AddKeyCommands(std::string& script, const Root& root, const std::string& path) {
    for (const char* command : {"REGKILLKEY", "REGKILLKEYE"}) {
        script += std::string(command) + " " + root.name + " \"" + path + "\"\n";
    }
}

// One line per hostile command, then the product's own commands.
std::string HostileScript() {
    std::string script = "-Base\nGETVERSION \"C:\\OVRIN-NONE.EXE\"\n-Hostile\n";
    for (const char* key : kHiveKeys) {
        for (const Root& root : {kMachine, kUser, kConfig}) AddKeyCommands(script, root, key);
        for (const std::string& hive : Subkeys(HKEY_USERS, "")) {
            AddKeyCommands(script, kUsers, hive + "\\" + key);
        }
    }
    for (const std::string& hive : Subkeys(HKEY_USERS, "")) AddKeyCommands(script, kUsers, hive);
    for (const char* key : kClassKeys) AddKeyCommands(script, kClasses, key);
    for (const std::string& classKey : Subkeys(HKEY_LOCAL_MACHINE, kClassList)) {
        AddKeyCommands(script, kMachine, std::string(kClassList) + "\\" + classKey);
    }
    for (const char* path : {"", "\\", "\\\\", "\\SOFTWARE", "SOFTWARE\\", "\\\\SOFTWARE\\\\", "SOFTWARE\\\\Microsoft",
                             "\\SYSTEM\\CurrentControlSet\\", "SOFTWARE\\\\Classes\\\\CLSID\\\\",
                             "SOFTWARE\\Microsoft\\\\Windows\\CurrentVersion\\Run\\"}) {
        for (const Root& root : {kMachine, kUser, kClasses, kUsers, kConfig}) AddKeyCommands(script, root, path);
    }
    // A stray blank in a bare token: SOFTWARE\ and a token of its own.
    script += "REGKILLKEY HKEY_LOCAL_MACHINE Software\\ OvrinGuardProduct\n";
    for (const char* path : {"", "\\", "\\\\"}) {
        const std::string p = std::string(" \"") + path + "\" ";
        script += std::string("REGKILLVALUE HKEY_CURRENT_USER") + p + "OvrinRootText\n";
        script += std::string("REGKILLMULTI HKEY_CURRENT_USER") + p + "OvrinRootList X\n";
        script += std::string("REGKILLMULTI HKEY_CURRENT_USER") + p + "OvrinRootOnly X\n";
        script += std::string("REGSETVALUE HKEY_CURRENT_USER") + p + "OvrinRootNew 7\n";
        script += std::string("REGKILLDRIVER HKEY_CURRENT_USER") + p + "OvrinDrv MATCH\n";
    }
    const std::string planted = std::string(kClassList) + "\\" + kPlantedClass;
    script += "REGKILLDRIVER HKEY_LOCAL_MACHINE \"" + planted + "\" DriverDesc \"\"\n";
    script += "REGKILLDRIVER HKEY_LOCAL_MACHINE \"" + std::string(kClassList) + "\" Class OvrinGuardClass\n";
    // The product's own keys, which must go.
    const std::string product = kProduct;
    script += "-Product\n";
    script += "REGKILLKEY HKEY_LOCAL_MACHINE \"\\Software\\" + product + "\\Tavik\\\"\n";
    // REGKILLKEYE keeps a key that holds a value: the value goes first.
    script += "REGKILLVALUE HKEY_CURRENT_USER \"Software\\" + product + "\" Skin\n";
    script += "REGKILLKEYE HKEY_CURRENT_USER \"Software\\\\" + product + "\"\n";
    script += "REGKILLKEYE HKEY_LOCAL_MACHINE \"Software\\" + product + "\"\n";
    script += "REGKILLKEY HKEY_LOCAL_MACHINE \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
              product + "\"\n";
    script += "REGKILLKEY HKEY_CLASSES_ROOT \"" + product + "File\"\n";
    script += "REGKILLDRIVER HKEY_LOCAL_MACHINE \"" + planted + "\" DriverDesc \"Tavik Driver\"\n";
    return script;
}

// The first lines of a long difference: a failure can take thousands.
std::string FirstLines(const std::string& text) {
    std::size_t end = 0;
    for (int line = 0; line < 40 && end != std::string::npos; ++line) end = text.find('\n', end + 1);
    return end == std::string::npos ? text : text.substr(0, end + 1) + "  ...\n";
}

Snapshot RegistryNow() {
    Snapshot snapshot;
    SnapshotRegistry(HKEY_USERS, "", "HKU", snapshot);
    SnapshotRegistry(HKEY_LOCAL_MACHINE, "", "HKLM", snapshot);
    return snapshot;
}

// The runner's Windows version, through Wine's per-program setting.
void SetRunnerVersion(const char* version) {
    if (version == nullptr) return RemoveKey(HKEY_CURRENT_USER, kRunnerDefaults);
    SetText(HKEY_CURRENT_USER, kRunnerDefaults, "Version", version);
}

struct VersionCase {
    const char* wineVersion;  // null: the prefix's own
    int exitCode;             // 95 on the 95 family
};

TEST(RegistryGuard, HostileCommandsChangeNothingButTheProductsKeys) {
    ScratchFolder folder("Guard");
    for (const VersionCase& c : {VersionCase{nullptr, 0}, VersionCase{"win98", 95}}) {
        SCOPED_TRACE(c.wineVersion == nullptr ? "default version" : c.wineVersion);
        PlantKeys();
        SetRunnerVersion(c.wineVersion);
        WriteBytes(folder / "hostile.cfg", HostileScript());
        const Snapshot before = RegistryNow();
        EXPECT_EQ(c.exitCode, RunToEnd("\"" + FixturePath("script_runner.exe") + "\" \"" + (folder / "hostile.cfg") + "\""));
        const Snapshot after = RegistryNow();
        EXPECT_EQ("", FirstLines(Difference(after, before))) << "added";
        Snapshot gone;
        for (const std::string& line : before) {
            if (!after.count(line) && line.find(kProduct) == std::string::npos) gone.insert(line);
        }
        EXPECT_EQ("", FirstLines(Difference(gone, Snapshot()))) << "removed outside the product's keys";
        std::size_t productLines = 0;
        for (const std::string& line : after) productLines += line.find(kProduct) != std::string::npos;
        EXPECT_EQ(0u, productLines) << "the product's keys stayed";
        SetRunnerVersion(nullptr);
        RemovePlantedKeys();
    }
}

// Keys of HKEY_LOCAL_MACHINE a Windows system cannot lose and still start
// or log on, named here from what Windows needs, apart from the guard's own
// table: the loader's list of system libraries, the system's environment,
// code pages, security, services, devices, drive letters, its own version.
const char* const kSystemKeys[] = {
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\KnownDLLs",
    "SYSTEM\\ControlSet001\\Control\\Session Manager\\KnownDLLs",
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
    "SYSTEM\\CurrentControlSet\\Control\\Session Manager",
    "SYSTEM\\CurrentControlSet\\Control\\Nls",
    "SYSTEM\\CurrentControlSet\\Control\\Lsa",
    "SYSTEM\\CurrentControlSet\\Control\\SafeBoot",
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E968-E325-11CE-BFC1-08002BE10318}",
    "SYSTEM\\CurrentControlSet\\Services",
    "SYSTEM\\CurrentControlSet\\Enum",
    "SYSTEM\\Select",
    "SYSTEM\\MountedDevices",
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
    "SOFTWARE\\Microsoft\\Cryptography",
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
    "SOFTWARE\\Classes\\exefile",
    "SOFTWARE\\Classes\\.exe",
    "SOFTWARE\\Classes\\CLSID",
    "HARDWARE",
    "SAM",
    "SECURITY",
};

bool KeyThere(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Each key through REGKILLKEY's and REGKILLKEYE's actions: refused, told
// so, and still there. A key this prefix lacks is made for the test, with
// a value and a subkey, so that its deletion would be seen.
TEST(RegistryGuard, KeysWindowsCannotLoseAreRefusedByBothKeyCommands) {
    for (const char* key : kSystemKeys) {
        SCOPED_TRACE(key);
        const bool made = !KeyThere(key);
        if (made) SetText(HKEY_LOCAL_MACHINE, std::string(key) + "\\OvrinSubkey", "Name", "x");
        using Deletion = void (*)(const std::string&);
        const Deletion deletions[] = {
            [](const std::string& path) { DeleteRegKeyTree(HKEY_LOCAL_MACHINE, path); },
            [](const std::string& path) { DeleteRegKeyTreeIfEmpty(HKEY_LOCAL_MACHINE, path); },
        };
        for (const Deletion deletion : deletions) {
            RecordingSink sink;
            deletion(key);
            ASSERT_EQ(1u, sink.heard.size()) << sink.Text();
            EXPECT_STREQ(OutcomeWord(Outcome::Refused), OutcomeWord(sink.heard[0].outcome)) << sink.Text();
            EXPECT_TRUE(KeyThere(key));
        }
        if (made) RemoveKey(HKEY_LOCAL_MACHINE, key);
    }
}

}  // namespace
}  // namespace ovrin::test
