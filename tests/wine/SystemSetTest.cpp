// The system's own set met by whole scripts, run through the loader, the
// interpreter and the machine's own actions: what fresh systems of every
// version hold (the examples once deleted, and rows taken from the set
// itself) is refused whatever the command, and nothing of the machine
// changes; what a product added inside them still goes.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "actions/Platform.h"
#include "actions/ProtectedFolder.h"
#include "script/CleanupScript.h"
#include "script/SystemSet.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/HeardOutcomes.h"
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

// Inside the Windows folder a file Microsoft made (here a copy of the
// system's common controls, whose version resource says so) stays, and so
// does a tree that holds one, whole; the product's own file beside it goes.
// Outside the Windows folder the same copy is the product's.
TEST_F(SystemSet, AFileMicrosoftMadeInTheWindowsFolderStays) {
    const std::string windowsTree = "C:\\windows\\OvrinTavik";
    test::MakeTree(windowsTree, {"sub\\", "own.txt"});
    test::MakeTree(install_ + "\\Tavik", {"own.txt"});
    ASSERT_TRUE(CopyFileA("C:\\windows\\system32\\comctl32.dll", (windowsTree + "\\sub\\cc.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA("C:\\windows\\system32\\comctl32.dll", (windowsTree + "\\cc2.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA("C:\\windows\\system32\\comctl32.dll", (install_ + "\\Tavik\\cc.dll").c_str(), FALSE));

    Load("FILEKILLFOLDER \"@W\\OvrinTavik\"\n"
         "FILEKILLFOLDERE \"@W\\OvrinTavik\"\n"
         "FILEKILLFILE \"@W\\OvrinTavik\" cc2.dll\n"
         "FILERENAME \"@W\\OvrinTavik\" cc2.dll cc3.dll\n"
         "FILEKILLFILE \"@W\\OvrinTavik\" own.txt\n"
         "FILEKILLFOLDER \"@A\\Tavik\"")
        ->RunSection(0, Execute);
    const bool treeKept = PathExists(windowsTree + "\\sub\\cc.dll");
    const bool fileKept = PathExists(windowsTree + "\\cc2.dll");
    const bool ownGone = !PathExists(windowsTree + "\\own.txt");
    const bool installGone = !PathExists(install_ + "\\Tavik");
    for (const char* name : {"\\sub\\cc.dll", "\\cc2.dll", "\\cc3.dll", "\\own.txt"}) {
        DeleteFileA((windowsTree + name).c_str());
    }
    RemoveDirectoryA((windowsTree + "\\sub").c_str());
    RemoveDirectoryA(windowsTree.c_str());

    EXPECT_TRUE(treeKept) << "a tree that holds a file Microsoft made is refused whole";
    EXPECT_TRUE(fileKept) << "neither deleted nor renamed";
    EXPECT_TRUE(ownGone) << "the product's own file beside it goes";
    EXPECT_TRUE(installGone) << "outside the Windows folder the copy is the product's";
}

// Windows' own sign of its files, which Wine does not give: File
// Protection's answer (2000, XP) and TrustedInstaller's ownership (Vista
// on), each set for the test's scope. Wine gives every file one owner, so
// naming that owner as the guardian makes every file Windows' own.
BOOL WINAPI GuardsMarkedFiles(HANDLE, LPCWSTR file) {
    std::wstring upper(file);
    CharUpperBuffW(&upper[0], static_cast<DWORD>(upper.size()));
    return upper.find(L"\\GUARDED.DLL") != std::wstring::npos;
}

std::string OwnerOf(const std::string& file) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoA(file.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
        return "";
    }
    char* text = nullptr;
    std::string sid = ConvertSidToStringSidA(owner, &text) ? text : "";
    LocalFree(text);
    LocalFree(descriptor);
    return sid;
}

struct GuardSignCase {
    const char* name;
    bool fileProtection;  // else the owner named below
    bool ownerOfTheFiles; // the guardian is the files' own owner (else TrustedInstaller)
    bool ownFileStays;    // the product's file beside the guarded one
    bool plainTreeStays;  // a tree with no guarded file
};

const GuardSignCase kGuardSignCases[] = {
    {"File Protection guards one file", true, false, false, false},
    {"the files' owner is the guardian", false, true, true, true},
    {"TrustedInstaller owns none of them", false, false, false, false},
};

TEST_F(SystemSet, AFileWindowsGuardsStaysAndSoDoesTheTreeThatHoldsIt) {
    for (const GuardSignCase& row : kGuardSignCases) {
        SCOPED_TRACE(row.name);
        test::MakeTree(install_ + "\\Tavik", {"sub\\", "sub\\guarded.dll", "own.txt"});
        test::MakeTree(install_ + "\\Plain", {"a.txt"});
        std::string owner = OwnerOf(install_ + "\\Tavik\\own.txt");
        ASSERT_FALSE(owner.empty());
        Platform platform = CurrentPlatform();
        platform.calls.sfcIsFileProtected = nullptr;
        platform.guardianOwner = nullptr;
        if (row.fileProtection) {
            platform.calls.sfcIsFileProtected = reinterpret_cast<void*>(GuardsMarkedFiles);
        } else {
            platform.calls.getNamedSecurityInfo = reinterpret_cast<void*>(GetNamedSecurityInfoA);
            platform.guardianOwner = row.ownerOfTheFiles ? owner.c_str()
                                                         : "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
        }
        test::RecordingSink sink;
        {
            ScopedPlatform scope(platform);
            Load("FILEKILLFOLDER \"@A\\Tavik\"\n"
                 "FILEKILLFILE \"@A\\Tavik\\sub\" guarded.dll\n"
                 "FILERENAME \"@A\\Tavik\\sub\" guarded.dll g2.dll\n"
                 "FILEKILLFILE \"@A\\Tavik\" own.txt\n"
                 "FILEKILLFOLDER \"@A\\Plain\"")
                ->RunSection(0, Execute);
        }
        const bool guardedGuarded = row.fileProtection || row.ownerOfTheFiles;
        EXPECT_EQ(guardedGuarded, PathExists(install_ + "\\Tavik\\sub\\guarded.dll")) << sink.Text();
        EXPECT_EQ(row.ownFileStays, PathExists(install_ + "\\Tavik\\own.txt")) << sink.Text();
        EXPECT_EQ(row.plainTreeStays, PathExists(install_ + "\\Plain\\a.txt")) << sink.Text();
        EXPECT_FALSE(PathExists(install_ + "\\Tavik\\sub\\g2.dll")) << "never renamed";
        if (guardedGuarded) {
            bool named = false;
            for (const test::Heard& heard : sink.heard) {
                named = named || (heard.outcome == Outcome::Refused && heard.detail.find("the tree holds ") == 0 &&
                                  heard.detail.find(", a file Windows itself guards") != std::string::npos);
            }
            EXPECT_TRUE(named) << "the tree's refusal names the file:\n" << sink.Text();
        }
        test::RemoveTree(install_ + "\\Tavik");
        test::RemoveTree(install_ + "\\Plain");
    }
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
