// The system's own set met by whole scripts, run through the loader, the
// interpreter and the machine's own actions: what fresh systems of every
// version hold (the examples once deleted, and rows taken from the set
// itself) is refused whatever the command, and nothing of the machine
// changes; what a product added inside them still goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "actions/ProtectedFolder.h"
#include "script/CleanupScript.h"
#include "script/SystemSet.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/ScriptInFolder.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

using test::PathExists;

const char kUninstall[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kRun[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
const char kEnvironment[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
const char kRevocation[] =
    "SOFTWARE\\Microsoft\\Cryptography\\OID\\EncodingType 1\\CertDllVerifyRevocation\\DEFAULT";

bool KeyExists(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool ValueExists(HKEY root, const std::string& path, const std::string& name, std::string* data = nullptr,
                 DWORD* type = nullptr) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    char buffer[4096];
    DWORD size = sizeof buffer;
    const bool found = RegQueryValueExA(key, name.c_str(), nullptr, type, reinterpret_cast<BYTE*>(buffer),
                                        &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (found && data != nullptr) data->assign(buffer, size);
    return found;
}

void SetValue(HKEY root, const std::string& path, const char* name, DWORD type, const std::string& bytes) {
    HKEY key = nullptr;
    RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

class SystemSet : public ::testing::Test {
protected:
    void SetUp() override {
        test::MakeTree(tool_, {});
        test::MakeTree(install_, {});
    }

    std::unique_ptr<CleanupScript> Load(const std::string& text) {
        return test::LoadScriptIn(tool_, "-System\r\n" + text + "\r\n", install_);
    }

    // The whole drive and the registry the set names, but for the
    // scratch folder.
    test::Snapshot Machine() const {
        test::Snapshot all;
        test::SnapshotFiles("C:", all);
        test::SnapshotRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE", "HKLM\\SOFTWARE", all);
        test::SnapshotRegistry(HKEY_LOCAL_MACHINE, "SYSTEM", "HKLM\\SYSTEM", all);
        test::SnapshotRegistry(HKEY_CURRENT_USER, "", "HKCU", all);
        test::Snapshot outside;
        const std::string scratch = scratch_.Path() + "\\";
        for (const std::string& line : all) {
            if (line.compare(0, scratch.size(), scratch) != 0) outside.insert(line);
        }
        return outside;
    }

    // Runs `text` in the probe and then in a clean: nothing changes.
    void RunUnchanged(const std::string& text) {
        std::unique_ptr<CleanupScript> script = Load(text);
        ASSERT_EQ(script->GetSectionCount(), 1) << text;
        const test::Snapshot before = Machine();
        script->RunSection(0, ProbeFiles);
        script->RunSection(0, Execute);
        const test::Snapshot after = Machine();
        EXPECT_EQ(after, before) << "gone:\n" << test::Difference(before, after) << "new:\n"
                                 << test::Difference(after, before);
    }

    test::ScratchFolder scratch_{"system-set"};
    std::string install_ = scratch_ / "Ovrin";
    std::string tool_ = scratch_ / "Tool";
    test::RecordingPrompt prompt_;
};

// What a script once deleted of a fresh system, one line a command kind.
TEST_F(SystemSet, TheSystemsOwnFoldersFilesKeysAndValuesStay) {
    const SystemRootTexts roots = GatherSystemRoots();
    ASSERT_FALSE(roots.commonFiles.empty());
    std::string winsxsAssemblies;
    for (const std::string& folder : SystemFolders(SystemRoot::Windows)) {
        if (folder.find("WINSXS\\X86_MICROSOFT.WINDOWS.COMMON-CONTROLS") == 0 ||
            folder.find("WINSXS\\X86_MICROSOFT.VC90.CRT") == 0) {
            winsxsAssemblies += "FILEKILLFOLDER \"@W\\" + folder + "\"\n";
        }
    }
    ASSERT_FALSE(winsxsAssemblies.empty()) << "the set names no assembly in winsxs";
    const std::string lines = winsxsAssemblies +
                              "FILEKILLFOLDER \"@W\\winsxs\\manifests\"\n"
                              "FILEKILLFOLDER \"@W\\globalization\\sorting\"\n"
                              "FILEKILLFOLDER \"@W\\system32\\WindowsPowerShell\"\n"
                              "FILEKILLFOLDER \"@W\\system32\\Speech\"\n"
                              "FILEKILLFOLDER \"@W\\system32\\gecko\"\n"
                              "FILEKILLFOLDER \"" + roots.commonFiles + "\\System\\ADO\"\n"
                              "FILEKILLFOLDERE \"@W\\system32\\spool\\drivers\\color\"\n"
                              "FILEKILLFOLDERE \"@W\\system32\\spool\\prtprocs\"\n"
                              "FILEKILLFILE \"@W\" win.ini\n"
                              "FILEKILLFILE \"@W\\system32\" kernel32.dll\n"
                              "FILERENAME \"@W\\system32\" kernel32.dll kernel33.dll\n"
                              "FILERENAME \"@W\" system.ini win.ini\n"
                              "REGKILLKEY HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Print\"\n"
                              "REGKILLKEY HKEY_LOCAL_MACHINE \"SYSTEM\\ControlSet001\\Control\\Print\\Monitors\"\n"
                              "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\OLE\"\n"
                              "REGKILLKEY HKEY_CLASSES_ROOT \"txtfile\\shell\"\n"
                              "REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup\"\n"
                              "REGKILLKEY HKEY_CURRENT_USER \"Keyboard Layout\\Preload\"\n"
                              "REGKILLKEY HKEY_USERS \".DEFAULT\\Keyboard Layout\\Preload\"\n"
                              "REGKILLDRIVER HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Class\\"
                              "{4D36E968-E325-11CE-BFC1-08002BE10318}\" DriverDesc \"Wine Adapter\"\n"
                              "REGKILLVALUE HKEY_LOCAL_MACHINE \"" + std::string(kEnvironment) + "\" PATH\n"
                              "REGKILLVALUE HKEY_CURRENT_USER \"Keyboard Layout\\Preload\" 1\n"
                              "REGKILLMULTI HKEY_CURRENT_USER \"Keyboard Layout\\Preload\" 1 00000409";
    RunUnchanged(lines);
    EXPECT_TRUE(prompt_.Asked().empty());
}

// A product's own folder, file, key, value and list entry inside the
// system's own go; the system's own beside them stay.
TEST_F(SystemSet, AProductsOwnEntriesInsideThemGo) {
    const std::string drivers = "C:\\windows\\system32\\drivers";
    test::MakeTree(drivers + "\\OvrinTavik", {"tavik.cat"});
    test::WriteBytes(drivers + "\\ovrtavik.sys", "driver");
    SetValue(HKEY_LOCAL_MACHINE, std::string(kUninstall) + "\\OvrinTavik", "DisplayName", REG_SZ,
             std::string("Tavik", 6));
    SetValue(HKEY_LOCAL_MACHINE, kRun, "OvrinTavik", REG_SZ, std::string("tavik.exe", 10));
    SetValue(HKEY_LOCAL_MACHINE, kEnvironment, "OVRIN_TAVIK", REG_SZ, std::string("1", 2));
    std::string revocation;
    ASSERT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, kRevocation, "Dll", &revocation));
    std::string firstLayout;
    DWORD firstLayoutType = 0;
    ASSERT_TRUE(ValueExists(HKEY_CURRENT_USER, "Keyboard Layout\\Preload", "1", &firstLayout, &firstLayoutType));
    SetValue(HKEY_LOCAL_MACHINE, kRevocation, "Dll", REG_MULTI_SZ, std::string("cryptnet.dll\0ovrtavik.dll\0\0", 27));
    // A list of the system's own that holds only the product's entry stays, empty.
    SetValue(HKEY_CURRENT_USER, "Keyboard Layout\\Preload", "1", REG_MULTI_SZ, std::string("ovrtavik\0\0", 10));

    Load("FILEKILLFOLDER \"@W\\system32\\drivers\\OvrinTavik\"\n"
         "FILEKILLFILE \"@W\\system32\\drivers\" ovrtavik.sys\n"
         "REGKILLKEY HKEY_LOCAL_MACHINE \"" + std::string(kUninstall) + "\\OvrinTavik\"\n"
         "REGKILLVALUE HKEY_LOCAL_MACHINE \"" + std::string(kRun) + "\" OvrinTavik\n"
         "REGKILLVALUE HKEY_LOCAL_MACHINE \"" + std::string(kEnvironment) + "\" OVRIN_TAVIK\n"
         "REGKILLMULTI HKEY_LOCAL_MACHINE \"" + std::string(kRevocation) + "\" Dll ovrtavik.dll\n"
         "REGKILLMULTI HKEY_CURRENT_USER \"Keyboard Layout\\Preload\" 1 ovrtavik")
        ->RunSection(0, Execute);

    std::string kept;
    const bool listKept = ValueExists(HKEY_LOCAL_MACHINE, kRevocation, "Dll", &kept);
    std::string preload;
    const bool preloadKept = ValueExists(HKEY_CURRENT_USER, "Keyboard Layout\\Preload", "1", &preload);
    SetValue(HKEY_LOCAL_MACHINE, kRevocation, "Dll", REG_MULTI_SZ, revocation);
    SetValue(HKEY_CURRENT_USER, "Keyboard Layout\\Preload", "1", firstLayoutType, firstLayout);

    EXPECT_FALSE(PathExists(drivers + "\\OvrinTavik"));
    EXPECT_FALSE(PathExists(drivers + "\\ovrtavik.sys"));
    EXPECT_TRUE(PathExists(drivers));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kUninstall) + "\\OvrinTavik"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstall));
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, kRun, "OvrinTavik"));
    EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, kEnvironment, "OVRIN_TAVIK"));
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, kEnvironment, "PATH"));
    ASSERT_TRUE(listKept);
    EXPECT_EQ(kept, std::string("cryptnet.dll\0\0", 14));
    EXPECT_TRUE(preloadKept) << "a list of the system's own is emptied, not deleted";
    EXPECT_EQ(preload, std::string("\0\0", 2));
}

// Rows taken from the set itself, every kind and every system's entries
// (those of only some versions included), spread over the whole set: each
// is refused, and nothing of the machine changes.
struct SampledKind {
    SystemEntryKind kind;
    std::size_t every;  // one row in so many entries
};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

bool Speakable(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == '"') return false;
    }
    return true;
}

// A command line that would remove the entry, or "" when none can name
// it; `roots` gives P and M as this machine's folders.
std::string RemovalOf(SystemEntryKind kind, const std::string& entry, const SystemRootTexts& roots) {
    if (!Speakable(entry.substr(0, entry.find('\x01')))) return "";
    if (kind == SystemEntryKind::Folder || kind == SystemEntryKind::File) {
        const char base = entry[0];
        const std::string root = base == 'W' ? "@W" : base == 'P' ? roots.programFiles : roots.commonFiles;
        const std::string path = root + entry.substr(1);
        if (kind == SystemEntryKind::Folder) return "FILEKILLFOLDER " + Quote(path);
        const std::size_t slash = path.rfind('\\');
        return "FILEKILLFILE " + Quote(path.substr(0, slash)) + " " + Quote(path.substr(slash + 1));
    }
    const std::string root = entry.compare(0, 5, "HKLM\\") == 0 ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
    if (kind == SystemEntryKind::Key) return "REGKILLKEY " + root + " " + Quote(entry.substr(5));
    const std::size_t split = entry.find('\x01');
    const std::string name = entry.substr(split + 1);
    if (!Speakable(name)) return "";
    return "REGKILLVALUE " + root + " " + Quote(entry.substr(5, split - 5)) + " " + Quote(name);
}

TEST_F(SystemSet, RowsOfEverySystemsInventoryAreRefused) {
    const SystemRootTexts roots = GatherSystemRoots();
    const SampledKind kinds[] = {
        {SystemEntryKind::Folder, 1},
        {SystemEntryKind::File, 29},
        {SystemEntryKind::Key, 97},
        {SystemEntryKind::Value, 151},
    };
    std::string lines;
    std::size_t rows = 0;
    for (const SampledKind& sampled : kinds) {
        const std::vector<std::string> entries = SystemEntries(sampled.kind);
        ASSERT_FALSE(entries.empty());
        for (std::size_t i = 0; i < entries.size(); i += sampled.every) {
            const std::string line = RemovalOf(sampled.kind, entries[i], roots);
            if (line.empty()) continue;
            lines += line + "\n";
            ++rows;
        }
    }
    // The 95 family's own reading of the time zones (a key of its own
    // there, a link on the NT family) is in the set for every system.
    lines += "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Time Zones\\UTC\"\n";
    std::cout << rows << " rows of the set\n";
    RunUnchanged(lines);
    EXPECT_TRUE(prompt_.Asked().empty());
}

}  // namespace
}  // namespace ovrin
