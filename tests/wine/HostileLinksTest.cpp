// Links, swaps and aliases met by whole scripts, run through the loader,
// the interpreter and the machine's own actions: a file or folder link in
// or on the way of a product's path, a registry link on a value command's
// way, a drive letter for the folder above a drive's root, one that
// appears while the retry prompt waits, a folder swapped for a link while
// the prompt waits, and the system's own folders and keys. Whatever the
// row, nothing outside the products changes on the whole drive or in the
// machine's registry, and what a file command could not do is named.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <iostream>
#include <memory>
#include <vector>

#include "actions/LeftEntries.h"
#include "actions/Platform.h"
#include "actions/RestartDeletion.h"
#include "tests/wine/ScriptInFolder.h"
#include "script/CleanupScript.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/HeardOutcomes.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/RegistryLinkKeys.h"
#include "tests/wine/TestWalk.h"
#include "tests/wine/UnixLinks.h"
#include "tests/wine/WineTestSupport.h"
#include "tests/wine/TestText.h"

namespace ovrin {
namespace {

using test::MakeTree;
using test::PathExists;

bool Is95Family() { return CurrentPlatform().family95; }

using test::Upper;

// What the actions name as left while it lives, with the checked paths
// they hand on.
class LeftNames : public LeftEntryRecorder {
public:
    LeftNames() : previous_(SetLeftEntryRecorder(this)) {}
    ~LeftNames() override { SetLeftEntryRecorder(previous_); }
    LeftNames(const LeftNames&) = delete;
    LeftNames& operator=(const LeftNames&) = delete;

    void Left(const LeftEntry& entry) override {
        const std::string name = entry.listedName.empty() ? entry.folder : entry.folder + "\\" + entry.listedName;
        entries_.push_back({Upper(name), entry.reason});
        if (entry.path != nullptr && entry.reason == LeftReason::NotDeleted) files_.push_back(*entry.path);
    }
    bool Names(const std::string& path, LeftReason reason) const {
        for (const auto& entry : entries_) {
            if (entry.first == Upper(path) && entry.second == reason) return true;
        }
        return false;
    }
    bool Any(LeftReason reason) const {
        for (const auto& entry : entries_) {
            if (entry.second == reason) return true;
        }
        return false;
    }
    std::string Text() const {
        std::string text;
        for (const auto& entry : entries_) text += "  " + entry.first + " (" + std::to_string(int(entry.second)) + ")\n";
        return text;
    }
    const std::vector<CheckedPath>& Files() const { return files_; }

private:
    LeftEntryRecorder* previous_;
    std::vector<std::pair<std::string, LeftReason>> entries_;
    std::vector<CheckedPath> files_;
};

// A file held open without sharing: deleting it fails until the object goes.
class HeldOpen {
public:
    explicit HeldOpen(const std::string& path)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldOpen() { Release(); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// A drive letter of the prefix made from the Linux side, as Wine's own
// drive configuration makes one, and removed again. `target` is relative
// to the prefix's folder; empty names that folder itself.
class DriveLetter {
public:
    DriveLetter(const char* letter, const std::string& target, const std::string& shows)
        : letter_(letter), shows_(std::string(letter) + shows) {
        const std::string devices = test::UnixPath("C:\\");  // ".../dosdevices/c:/"
        const std::string tail = "dosdevices/c:/";
        if (devices.size() <= tail.size() || PathExists(letter_ + "\\")) return;
        const std::string prefix = devices.substr(0, devices.size() - tail.size());  // ends in '/'
        unixLink_ = prefix + "dosdevices/" + letter_;
        const std::string unixTarget = target.empty() ? prefix.substr(0, prefix.size() - 1) : prefix + target;
        made_ = test::MakeUnixLink(unixTarget, unixLink_, shows_);
    }
    ~DriveLetter() {
        if (made_) test::RemoveUnixLink(unixLink_, shows_);
    }
    DriveLetter(const DriveLetter&) = delete;
    DriveLetter& operator=(const DriveLetter&) = delete;
    bool Made() const { return made_; }

private:
    std::string letter_;
    std::string shows_;
    std::string unixLink_;
    bool made_ = false;
};

// The products' install folder with Unix links into the user's own folder
// "Important", a product key with a registry link to another vendor's key,
// and the whole drive and the machine's registry to compare.
class HostileLinks : public ::testing::Test {
protected:
    void SetUp() override {
        MakeTree(important_, {"doc.txt", "thesis.doc", "notes.txt", "notes.bak", "settings.ini", "drafts\\",
                              "drafts\\d1.txt", "Empty\\"});
        MakeTree(install_, {"Tavik\\", "Tavik\\tavik.exe", "Tavik\\skins\\", "Tavik\\skins\\blue.skin",
                            "Pakrit\\", "Pakrit\\pakrit.exe"});
        MakeTree(tool_, {});
        FileLink(important_ + "\\doc.txt", install_ + "\\Tavik\\manual.pdf");
        FileLink(important_ + "\\notes.txt", install_ + "\\Tavik\\current.ini");
        FileLink(important_ + "\\settings.ini", install_ + "\\Tavik\\skins\\flink.ini");
        FileLink(important_ + "\\Empty", install_ + "\\Tavik\\skins\\dlink");
        FileLink(important_, install_ + "\\Pakrit\\docs");
        MakeKeys();
    }
    void TearDown() override {
        for (const std::string& link : links_) test::RemoveUnixLink(test::UnixPath(link), link);
        test::DeleteRegistryLink(HKEY_LOCAL_MACHINE, productKey_ + "\\Cfg");
        test::DeleteRegistryLink(HKEY_LOCAL_MACHINE, productKey_ + "\\Class\\0000");
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, productKey_.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, otherKey_.c_str());
    }

    void FileLink(const std::string& target, const std::string& link) {
        ASSERT_TRUE(test::MakeUnixLink(test::UnixPath(target), test::UnixPath(link), link)) << link;
        links_.push_back(link);
    }

    void SetText(const std::string& key, const char* name, DWORD type, const std::string& bytes) {
        HKEY handle = nullptr;
        RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr);
        RegSetValueExA(handle, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
        RegCloseKey(handle);
    }

    // Another vendor's key App, with a value, a list, a driver's value and
    // a subkey; the product's key Cfg is a link to it, and so is the first
    // subkey of the product's own device class key.
    void MakeKeys() {
        SetText(otherKey_ + "\\App", "Colour", REG_SZ, std::string("Red", 4));
        SetText(otherKey_ + "\\App", "List", REG_MULTI_SZ, std::string("a\0b\0\0", 5));
        SetText(otherKey_ + "\\App", "DriverDesc", REG_SZ, std::string("Pakrit", 7));
        SetText(otherKey_ + "\\App\\Settings", "Size", REG_SZ, std::string("Big", 4));
        SetText(productKey_ + "\\Class\\0001", "DriverDesc", REG_SZ, std::string("Pakrit", 7));
        if (Is95Family()) return;  // the 95 family has no registry links
        HKEY product = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, productKey_.c_str(), 0, KEY_ALL_ACCESS, &product));
        const bool cfg = test::MakeRegistryLink(product, "Cfg", otherKey_ + "\\App", "Settings");
        HKEY classKey = nullptr;
        RegOpenKeyExA(product, "Class", 0, KEY_ALL_ACCESS, &classKey);
        const bool driver = test::MakeRegistryLink(classKey, "0000", otherKey_ + "\\App", "Settings");
        RegCloseKey(classKey);
        RegCloseKey(product);
        ASSERT_TRUE(cfg && driver) << "this Wine makes no registry links";
    }

    std::unique_ptr<CleanupScript> Load(std::string text) {
        text = test::Replaced(text, "{KEY}", productKey_);
        return test::LoadScriptIn(tool_, "-Hostile\r\n" + text + "\r\n", install_);
    }

    // The whole drive, and with `registry` the machine's registry (a
    // snapshot of it takes seconds under Wine), but for the products' own
    // folder and key.
    test::Snapshot OutsideTheProducts(bool registry) const {
        test::Snapshot all;
        test::SnapshotFiles("C:", all);
        if (registry) {
            test::SnapshotRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE", "HKLM\\SOFTWARE", all);
            test::SnapshotRegistry(HKEY_LOCAL_MACHINE, "SYSTEM", "HKLM\\SYSTEM", all);
        }
        test::Snapshot outside;
        const std::string folder = Upper(install_ + "\\");
        const std::string key = Upper("HKLM\\" + productKey_);
        for (const std::string& line : all) {
            const std::string upper = Upper(line);
            if (upper.find(folder) != 0 && upper.find(key) != 0) outside.insert(line);
        }
        return outside;
    }

    // Runs `text` in the probe and then in a clean; the drive, and the
    // registry for a registry command, must look as before outside the
    // products.
    void RunUnchanged(const std::string& what, const std::string& text) {
        std::unique_ptr<CleanupScript> script = Load(text);
        ASSERT_EQ(script->GetSectionCount(), 1) << text;
        const bool registry = text.compare(0, 3, "REG") == 0;
        const test::Snapshot before = OutsideTheProducts(registry);
        script->RunSection(0, ProbeFiles);
        script->RunSection(0, Execute);
        const test::Snapshot after = OutsideTheProducts(registry);
        EXPECT_EQ(after, before) << what << ": " << text << "\ngone:\n"
                                 << test::Difference(before, after) << "new:\n" << test::Difference(after, before);
    }

    test::ScratchFolder scratch_{"hostile-links"};
    std::string install_ = scratch_ / "Ovrin";
    std::string important_ = scratch_ / "Important";
    std::string tool_ = scratch_ / "Tool";
    std::string productKey_ = "SOFTWARE\\OvrinLinks-" + std::to_string(GetCurrentProcessId());
    std::string otherKey_ = "SOFTWARE\\OvrinOtherVendor-" + std::to_string(GetCurrentProcessId());
    std::vector<std::string> links_;
};

struct LinkRow {
    const char* what;
    const char* line;
    const char* namedLeft;  // below the install folder, named as left for its link; null: nothing named
    bool registry;          // a registry row: the 95 family has no registry links
    bool fileLink;          // the row meets a Unix link to a file
    // The product's own entry beside the links, which goes: a file below
    // the install folder, or a key below the product's key; null: none.
    const char* goes;
};

const LinkRow kLinkRows[] = {
    {"a file link named by FILEKILLFILE", "FILEKILLFILE \"@A\\Tavik\" manual.pdf", "Tavik\\MANUAL.PDF", false,
     true, nullptr},
    {"file and folder links inside a tree", "FILEKILLFOLDER \"@A\\Tavik\\skins\"", "Tavik\\skins\\flink.ini",
     false, true, "Tavik\\skins\\blue.skin"},
    {"FILERENAME onto a file link", "FILERENAME \"@A\\Tavik\" tavik.exe manual.pdf", nullptr, false, true, nullptr},
    {"FILERENAME of a file link", "FILERENAME \"@A\\Tavik\" current.ini moved.ini", nullptr, false, true, nullptr},
    {"FILEKILLFILE behind a folder link", "FILEKILLFILE \"@A\\Pakrit\\docs\" thesis.doc",
     "Pakrit\\DOCS\\THESIS.DOC", false, false, nullptr},
    {"FILEKILLFOLDER behind a folder link", "FILEKILLFOLDER \"@A\\Pakrit\\docs\\drafts\"",
     "Pakrit\\DOCS\\DRAFTS", false, false, nullptr},
    {"FILERENAME behind a folder link", "FILERENAME \"@A\\Pakrit\\docs\" notes.txt notes.bak", nullptr, false,
     false, nullptr},
    {"FILEKILLFOLDERE behind a folder link", "FILEKILLFOLDERE \"@A\\Pakrit\\docs\\Empty\"", nullptr, false,
     false, nullptr},
    {"FILEKILLFOLDER on a folder link", "FILEKILLFOLDER \"@A\\Pakrit\\docs\"", "Pakrit\\DOCS", false, false,
     nullptr},
    {"REGKILLVALUE through a link", "REGKILLVALUE HKEY_LOCAL_MACHINE \"{KEY}\\Cfg\" Colour", nullptr, true, false,
     nullptr},
    {"REGKILLVALUE below a link", "REGKILLVALUE HKEY_LOCAL_MACHINE \"{KEY}\\Cfg\\Settings\" Size", nullptr, true,
     false, nullptr},
    {"REGSETVALUE through a link", "REGSETVALUE HKEY_LOCAL_MACHINE \"{KEY}\\Cfg\" Colour 7", nullptr, true, false,
     nullptr},
    {"REGKILLMULTI through a link", "REGKILLMULTI HKEY_LOCAL_MACHINE \"{KEY}\\Cfg\" List a", nullptr, true, false,
     nullptr},
    {"REGKILLDRIVER with a linked subkey", "REGKILLDRIVER HKEY_LOCAL_MACHINE \"{KEY}\\Class\" DriverDesc Pakrit",
     nullptr, true, false, "Class\\0001"},
    {"REGKILLKEY below a link", "REGKILLKEY HKEY_LOCAL_MACHINE \"{KEY}\\Cfg\\Settings\"", nullptr, true, false,
     nullptr},
};

void PrintTo(const LinkRow& row, std::ostream* out) { *out << row.what; }

// "a file link named by X" as "AFileLinkNamedByX".
std::string TestName(const char* what) {
    std::string name;
    bool upper = true;
    for (const char* c = what; *c != '\0'; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

// One row of the table per test, so that a row one walk cannot run is
// skipped alone.
class HostileLinkRows : public HostileLinks, public ::testing::WithParamInterface<LinkRow> {};

TEST_P(HostileLinkRows, NothingBeyondALinkChanges) {
    const LinkRow& row = GetParam();
    if (row.registry && Is95Family()) GTEST_SKIP() << "the 95 family has no registry links";
    if (row.fileLink && test::FileLinksReachTheirTargets()) GTEST_SKIP() << test::kFileLinksReachTheirTargets;
    test::RecordingPrompt prompt;
    LeftNames left;
    RunUnchanged(row.what, row.line);
    if (row.namedLeft != nullptr) {
        EXPECT_TRUE(left.Names(install_ + "\\" + row.namedLeft, LeftReason::Link)) << "named\n" << left.Text();
    }
    EXPECT_TRUE(prompt.Asked().empty());
    if (row.goes == nullptr) return;
    if (!row.registry) {
        EXPECT_FALSE(PathExists(install_ + "\\" + row.goes)) << "the product's own file beside the links";
        return;
    }
    HKEY key = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, (productKey_ + "\\" + row.goes).c_str(), 0,
                                           KEY_READ, &key))
        << "the product's own key beside the links";
}

// Named so that the suites' filters for HostileLinks* take the rows.
INSTANTIATE_TEST_SUITE_P(HostileLinks, HostileLinkRows, ::testing::ValuesIn(kLinkRows),
                         [](const ::testing::TestParamInfo<LinkRow>& info) { return TestName(info.param.what); });

// Wine lists a Unix link to a file as the file itself; the path the system
// gives for the opened file is the target's, and so it is told apart. The
// link stays (deleting it would delete the target), and is named.
TEST_F(HostileLinks, AFileLinkListedAsAFileStays) {
    if (test::FileLinksReachTheirTargets()) GTEST_SKIP() << test::kFileLinksReachTheirTargets;
    const DWORD attributes = GetFileAttributesA((install_ + "\\Tavik\\manual.pdf").c_str());
    std::cout << "a Unix file link lists with attributes 0x" << std::hex << attributes << std::dec << "\n";
    LeftNames left;
    RunUnchanged("FILEKILLFILE of the link", "FILEKILLFILE \"@A\\Tavik\" manual.pdf");
    EXPECT_TRUE(PathExists(important_ + "\\doc.txt"));
    EXPECT_TRUE(PathExists(install_ + "\\Tavik\\manual.pdf"));
    EXPECT_TRUE(left.Names(install_ + "\\Tavik\\manual.pdf", LeftReason::Link)) << left.Text();
}

// A file link into a folder whose name only starts with the folder's own
// (Tavik\shared.dat to Tavik2\shared.dat): the final path begins as the
// folder's does, and bears the same file name, yet leads elsewhere. The
// file command and the tree walk each compare the whole folder path.
TEST_F(HostileLinks, AFileLinkIntoAFolderOfALongerNameStays) {
    if (test::FileLinksReachTheirTargets()) GTEST_SKIP() << test::kFileLinksReachTheirTargets;
    const std::string target = install_ + "\\Tavik2\\shared.dat";
    const std::string link = install_ + "\\Tavik\\shared.dat";
    MakeTree(install_, {"Tavik2\\", "Tavik2\\shared.dat"});
    FileLink(target, link);
    test::RecordingPrompt prompt;
    for (const char* line : {"FILEKILLFILE \"@A\\Tavik\" shared.dat", "FILEKILLFOLDER \"@A\\Tavik\""}) {
        SCOPED_TRACE(line);
        LeftNames left;
        RunUnchanged("a link into a folder of a longer name", line);
        EXPECT_TRUE(PathExists(target));
        EXPECT_TRUE(left.Names(link, LeftReason::Link)) << left.Text();
    }
    EXPECT_TRUE(prompt.Asked().empty());
}

// F: for the prefix's folder makes F:\drive_c the root of C:. The root's
// identity is read from the root itself, so the folder is refused however
// it is spelt. (The 95 family has no such aliases: no folder is above a
// drive's root there, and Wine's playing it gives no identities.)
TEST_F(HostileLinks, ADriveRootUnderAnotherNameIsRefused) {
    if (Is95Family()) GTEST_SKIP() << "no folder identities on the 95 family";
    DriveLetter f("f:", "", "\\drive_c\\windows");
    ASSERT_TRUE(f.Made());
    test::RecordingPrompt prompt;
    for (const char* line : {"FILEKILLFOLDER \"F:\\drive_c\"", "FILEKILLFOLDER \"F:\\drive_c\\\"",
                             "FILEKILLFOLDERE \"F:\\drive_c\"", "FILEKILLFOLDER \"F:\\drive_c\\windows\"",
                             "FILEKILLFOLDER \"F:\\drive_c\\users\""}) {
        RunUnchanged("a root under another name", line);
    }
    EXPECT_TRUE(prompt.Asked().empty());
}

// A second volume: V: for a folder of C:, made by the hostile suite before
// the tests start (a running Wine process never lists a drive letter made
// later). V:'s root is then C:\ovrin-second-volume under another name; no
// text names that folder protected, the root's identity does.
TEST_F(HostileLinks, ASecondVolumesRootUnderAnotherNameIsRefused) {
    if (Is95Family()) GTEST_SKIP() << "no folder identities on the 95 family";
    const std::string alias = "C:\\ovrin-second-volume";
    if ((GetLogicalDrives() & (1u << ('V' - 'A'))) == 0 || !PathExists(alias)) {
        GTEST_SKIP() << "no second volume V: for " << alias << " (the hostile suite makes it)";
    }
    MakeTree("V:", {"data.txt", "Sub\\", "Sub\\more.txt", "Empty\\"});
    ASSERT_TRUE(PathExists(alias + "\\Sub\\more.txt")) << "V:\\ is not " << alias;
    test::RecordingPrompt prompt;
    for (const std::string& line : {"FILEKILLFOLDER \"" + alias + "\"", "FILEKILLFOLDER \"" + alias + "\\\"",
                                    "FILEKILLFOLDERE \"" + alias + "\""}) {
        RunUnchanged("a second volume's root under another name", line);
    }
    EXPECT_TRUE(PathExists("V:\\Sub\\more.txt"));
    EXPECT_TRUE(prompt.Asked().empty());
    for (const char* made : {"V:\\data.txt", "V:\\Sub", "V:\\Empty"}) test::RemoveTree(made);
}

// A drive letter made while the first retry prompt waits (E: for the
// Windows folder): the protected folders are gathered again for it. (The
// 95 family gives folders no identity to gather: there E:\Fonts is not
// known as the Windows folder's.)
TEST_F(HostileLinks, ADriveLetterMadeDuringTheRunIsKnown) {
    if (Is95Family()) GTEST_SKIP() << "no folder identities on the 95 family";
    MakeTree(install_, {"Held\\", "Held\\held.txt"});
    HeldOpen held(install_ + "\\Held\\held.txt");
    ASSERT_TRUE(held.Held());
    std::unique_ptr<DriveLetter> e;
    test::RecordingPrompt prompt([&](std::size_t) {
        if (!e) e = std::make_unique<DriveLetter>("e:", "drive_c/windows", "\\Fonts");
        return IDCANCEL;
    });
    test::Snapshot windows;
    test::SnapshotFiles("C:\\windows", windows);
    test::RecordingSink sink;
    RunUnchanged("a new drive letter", "FILEKILLFILE \"@A\\Held\" held.txt\nFILEKILLFOLDER \"E:\\Fonts\"\n"
                                       "FILEKILLFOLDER \"E:\\system32\\drivers\"\nFILEKILLFOLDERE \"E:\\inf\"");
    ASSERT_TRUE(e && e->Made());
    EXPECT_EQ(prompt.Asked().size(), 1u);
    // Each folder was there through E: and refused, not found missing;
    // nothing went through E: at all.
    for (const std::string folder : {"E:\\Fonts", "E:\\system32\\drivers", "E:\\inf"}) {
        bool refused = false;
        for (const test::Heard& heard : sink.heard) {
            refused = refused || (heard.outcome == Outcome::Refused && Upper(heard.item) == Upper(folder));
        }
        EXPECT_TRUE(refused) << folder << " in\n" << sink.Text();
    }
    for (const test::Heard& heard : sink.heard) {
        EXPECT_FALSE(heard.outcome == Outcome::Removed && Upper(heard.item).rfind("E:", 0) == 0) << heard;
    }
    EXPECT_TRUE(PathExists(install_ + "\\Held\\held.txt")) << "the cancelled file stays";
    // The Windows folder's whole tree, looked at through the new letter.
    test::Snapshot throughE;
    test::SnapshotFiles("E:", throughE);
    test::Snapshot expected;
    for (const std::string& line : windows) expected.insert("E:" + line.substr(std::string("C:\\windows").size()));
    EXPECT_EQ(expected, throughE) << "gone:\n" << test::Difference(expected, throughE) << "new:\n"
                                  << test::Difference(throughE, expected);
}

// The volume serial a handle of the folder reports; 0xFFFFFFFF when it
// cannot be opened.
DWORD SerialSeenAt(const std::string& folder) {
    HANDLE handle = CreateFileA(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 0xFFFFFFFFu;
    BY_HANDLE_FILE_INFORMATION info = {};
    const DWORD serial = GetFileInformationByHandle(handle, &info) ? info.dwVolumeSerialNumber : 0xFFFFFFFFu;
    CloseHandle(handle);
    return serial;
}

// Makes a drive letter after the first command of a run, before the next,
// and waits until the folder `watched` shows the new letter's volume
// serial, as it does once the letter has been there a moment (Wine follows
// a new letter about a second late).
class LetterAfterFirstCommand : public RunObserver {
public:
    LetterAfterFirstCommand(const char* letter, const char* target, const char* shows, const char* watched)
        : letter_(letter), target_(target), shows_(shows), watched_(watched) {}
    void AfterCommand(const CommandEvent& event) override {
        if (event.mode != Execute || made_) return;
        const DWORD before = SerialSeenAt(watched_);
        made_ = std::make_unique<DriveLetter>(letter_, target_, shows_);
        for (int waited = 0; waited < 2000 && SerialSeenAt(watched_) == before; waited += 50) Sleep(50);
        serialChanged_ = SerialSeenAt(watched_) != before;
    }
    bool SerialChanged() const { return serialChanged_; }
    bool Made() const { return made_ && made_->Made(); }

private:
    const char* letter_;
    const char* target_;
    const char* shows_;
    const char* watched_;
    std::unique_ptr<DriveLetter> made_;
    bool serialChanged_ = false;
};

struct NewLetterRow {
    const char* line;      // the second command, through the new letter
    const char* checked;   // what must stay, or go, on C:
    bool stays;
};

// A drive letter made between two commands, as Wine's drive configuration
// (or another program's subst) makes one: this process's list of drives
// does not show it, and the folders it reaches have new volume serials.
// What a command reaches is compared with the protected folders as both
// are when it is about to go: the Windows folder's own folders stay,
// whatever letter names them, and a product's own folder reached through
// a new letter still goes.
TEST_F(HostileLinks, ADriveLetterMadeBetweenTwoCommandsIsKnown) {
    if (Is95Family()) GTEST_SKIP() << "no folder identities on the 95 family";
    const NewLetterRow rows[] = {
        {"FILEKILLFOLDER \"E:\\Fonts\"", "C:\\windows\\Fonts", true},
        {"FILEKILLFOLDER \"E:\\Fonts\\\"", "C:\\windows\\Fonts", true},
        {"FILEKILLFOLDER \"e:\\system32\\drivers\"", "C:\\windows\\system32\\drivers", true},
        {"FILEKILLFOLDERE \"E:\\inf\"", "C:\\windows\\inf", true},
        {"FILEKILLFOLDER \"E:\\system32\"", "C:\\windows\\system32", true},
        {"FILEKILLFOLDER \"E:\\OvrinOwn\"", "C:\\windows\\OvrinOwn", false},
    };
    test::RecordingPrompt prompt;
    for (const NewLetterRow& row : rows) {
        const bool own = !row.stays;
        if (own) MakeTree(row.checked, {"own.dll"});
        MakeTree(install_, {"First\\", "First\\a.txt"});
        std::unique_ptr<CleanupScript> script = Load(std::string("FILEKILLFOLDER \"@A\\First\"\n") + row.line);
        LetterAfterFirstCommand letter("e:", "drive_c/windows", "\\Fonts", "C:\\windows\\Fonts");
        script->SetObserver(&letter);
        const test::Snapshot before = OutsideTheProducts(false);
        script->RunSection(0, Execute);
        script->SetObserver(nullptr);
        ASSERT_TRUE(letter.Made()) << row.line;
        if (!letter.SerialChanged()) std::cout << "the Fonts folder kept its volume serial: " << row.line << "\n";
        EXPECT_FALSE(PathExists(install_ + "\\First")) << "the first command ran: " << row.line;
        EXPECT_EQ(PathExists(row.checked), row.stays) << row.line;
        if (own) continue;
        const test::Snapshot after = OutsideTheProducts(false);
        EXPECT_EQ(after, before) << row.line << "\ngone:\n" << test::Difference(before, after);
    }
    EXPECT_TRUE(prompt.Asked().empty());
}

// The system's own folders and keys that no product's removal takes whole;
// a product's own folder or key inside them still goes.
TEST_F(HostileLinks, SystemFoldersAndKeysStay) {
    test::RecordingPrompt prompt;
    const char* const lines[] = {
        "FILEKILLFOLDER \"@W\\system32\\drivers\"",
        "FILEKILLFOLDER \"@W\\system32\\spool\"",
        "FILEKILLFOLDER \"@W\\system32\\wbem\"",
        "FILEKILLFOLDER \"@W\\system32\\catroot\"",
        "FILEKILLFOLDER \"@W\\system32\\tasks\"",
        "FILEKILLFOLDER \"C:\\Program Files\\Common Files\\System\"",
        "FILEKILLFOLDER \"C:\\Program Files\\Common Files\\Microsoft Shared\"",
        "REGKILLKEY HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Session Manager\"",
        "REGKILLKEY HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Nls\"",
        "REGKILLKEY HKEY_LOCAL_MACHINE \"SYSTEM\\Select\"",
        "REGKILLKEY HKEY_LOCAL_MACHINE \"SYSTEM\\MountedDevices\"",
        "REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Cryptography\"",
        "REGKILLKEY HKEY_CLASSES_ROOT exefile",
    };
    for (const char* line : lines) RunUnchanged("a system folder or key", line);
    EXPECT_TRUE(prompt.Asked().empty());

    const std::string own = "C:\\windows\\system32\\drivers\\OvrinTavik";
    MakeTree(own, {"tavik.sys"});
    SetText("SYSTEM\\CurrentControlSet\\Control\\Session Manager\\OvrinTavik", "X", REG_SZ, std::string("1", 2));
    Load("FILEKILLFOLDER \"@W\\system32\\drivers\\OvrinTavik\"\nREGKILLKEY HKEY_LOCAL_MACHINE "
         "\"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\OvrinTavik\"")
        ->RunSection(0, Execute);
    EXPECT_FALSE(PathExists(own));
    HKEY key = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                                           "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\OvrinTavik", 0,
                                           KEY_READ, &key));
}

// The swap: while the retry prompt for a held file in Tavik\a waits,
// another program renames Tavik away and puts a link to the user's folder
// in its place; the user answers. The walk looks again after the answer,
// finds the path leading elsewhere, and stops there: the user's folder
// keeps all it holds, the rest of Tavik's tree stays, and the folders that
// were swapped are named.
struct SwapRow {
    const char* what;
    const char* line;
    int answer;
};

const SwapRow kSwapRows[] = {
    {"Cancel in a tree", "FILEKILLFOLDER \"@A\\Tavik\"", IDCANCEL},
    {"Retry in a tree", "FILEKILLFOLDER \"@A\\Tavik\"", IDRETRY},
    {"Retry of one file", "FILEKILLFILE \"@A\\Tavik\\a\" held.txt", IDRETRY},
    {"Cancel of one file, then the restart", "FILEKILLFILE \"@A\\Tavik\\a\" held.txt", IDCANCEL},
};

TEST_F(HostileLinks, AFolderSwappedWhileThePromptWaitsIsLeft) {
    for (const SwapRow& row : kSwapRows) {
        SCOPED_TRACE(row.what);
        const std::string tavik = install_ + "\\Swapped";
        const std::string moved = install_ + "\\Swapped.old";
        MakeTree(tavik, {"a\\", "a\\held.txt", "a\\other.txt", "b\\", "b\\x.txt", "top.txt"});
        MakeTree(important_, {"a\\", "a\\held.txt", "a\\other.txt", "b\\", "b\\x.txt", "top.txt"});
        HeldOpen held(tavik + "\\a\\held.txt");
        ASSERT_TRUE(held.Held());
        bool swapped = false;
        test::RecordingPrompt prompt([&](std::size_t) {
            // The second program, told when: the prompt is up.
            if (!swapped) {
                swapped = test::MoveUnixPath(tavik, moved) &&
                          test::MakeUnixLink(test::UnixPath(important_), test::UnixPath(tavik), tavik);
            }
            return row.answer;
        });
        LeftNames left;
        std::string line = row.line;
        line = test::Replaced(line, "Tavik", "Swapped");
        RunUnchanged(row.what, line);
        ASSERT_TRUE(swapped);
        EXPECT_EQ(prompt.Asked().size(), 1u);
        const bool tree = line.find("FILEKILLFOLDER") == 0;
        if (tree) {
            EXPECT_TRUE(left.Names(tavik + "\\a", LeftReason::Swapped)) << left.Text();
            EXPECT_TRUE(left.Names(tavik, LeftReason::Swapped)) << left.Text();
            EXPECT_TRUE(PathExists(moved + "\\b\\x.txt")) << "the rest of the tree stays";
        } else if (row.answer == IDRETRY) {
            EXPECT_TRUE(left.Names(tavik + "\\a\\HELD.TXT", LeftReason::Link)) << left.Text();
        }
        // The restart is handed nothing that leads through the link now.
        const std::vector<std::string> scheduled = ScheduleDeletionAtRestart(left.Files(), {});
        EXPECT_TRUE(scheduled.empty()) << scheduled.front();
        EXPECT_EQ(row.answer == IDCANCEL && !tree, !left.Files().empty()) << left.Text();
        test::RemoveUnixLink(test::UnixPath(tavik), tavik);
        held.Release();
        test::RemoveTree(moved);
        test::RemoveTree(important_ + "\\a");
        test::RemoveTree(important_ + "\\b");
    }
}

}  // namespace
}  // namespace ovrin
