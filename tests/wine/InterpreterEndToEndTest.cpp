// A realistic product removed through the interpreter and the machine's own
// actions: exactly what the script names goes, nothing else changes, and the
// probe modes change nothing at all.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/wine/ScriptInFolder.h"
#include "script/CleanupScript.h"
#include "tests/wine/ComponentFixtures.h"
#include "tests/wine/FileActionsFixture.h"
#include "tests/wine/MachineSnapshot.h"
#include "tests/wine/RegistryTestKey.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

// Builds a small installed product in a scratch folder and a test registry key, runs a cleanup
// script over it and compares pictures of the machine taken before and after. SetUp makes the
// files first, since the registry data quotes the install path and the COM server is registered
// from a copied DLL. Both tests load the script before taking the first picture, because loading
// writes into the same folder. The probe test wants the two pictures equal; the execute test wants
// the second to match Expected, which is worked out from the first.
class RemovingAProduct : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = folder_ / "Ovrin";
        MakeFiles();
        MakeRegistry();
        RegisterComServer();
        // Names the key in which the driver library records that it was called; the execute test
        // looks for Flag there. The key is separate from base_, so the record adds no line to the
        // snapshots.
        SetEnvironmentVariableA("OVRIN_DRIVER_FIXTURE_KEY", driverRecord_.Path().c_str());
    }

    // Runs before the members are destroyed, so after the probe test the DLL is still on disk to
    // be unregistered. After the execute test both DLL and key should be gone already; /s keeps
    // regsvr32 from showing a box about it, and the result of RegDeleteKeyA is ignored.
    void TearDown() override {
        RunRegsvr32("/u /s", install_ + "\\Tavik\\tavikview.dll");
        RegDeleteKeyA(HKEY_CURRENT_USER, kComKey);
    }

    void MakeFiles() {
        // CreateDirectoryA makes one level at a time, so a parent must stand before its children:
        // Tavik, then Tavik\Plugins, then Tavik\Plugins\Deep.
        for (const char* dir : {"", "\\Tavik", "\\Tavik\\Plugins", "\\Tavik\\Plugins\\Deep", "\\Shared",
                                "\\Shared\\Fonts", "\\Keep", "\\Lintrap", "\\Sondrel"}) {
            CreateDirectoryA((install_ + dir).c_str(), nullptr);
        }
        test::WriteBytes(install_ + "\\Tavik\\tavik.exe", "MZ tavik");
        test::WriteBytes(install_ + "\\Tavik\\readme.txt", "read me");
        test::WriteBytes(install_ + "\\Tavik\\Plugins\\Deep\\plugin.dat", "plugin");
        // DeleteFileA refuses a read-only file, so the Tavik folder can go only if the attribute
        // is cleared first.
        SetFileAttributesA((install_ + "\\Tavik\\readme.txt").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
        test::WriteBytes(install_ + "\\Shared\\Fonts\\tavik.fon", "font");
        test::WriteBytes(install_ + "\\TAVIK.INI", "[Tavik]");
        test::WriteBytes(install_ + "\\Keep\\user-data.doc", "the user's own work");
        test::WriteBytes(install_ + "\\Lintrap\\LINTRAP.DLL", "old");
        test::WriteBytes(install_ + "\\Lintrap\\LINTRAP.NEW", "new");
        test::WriteBytes(install_ + "\\Lintrap\\other.dat", "other");
        // These three must be real libraries, because GETVERSION, UNREG and UNINSTALL depend on
        // what is inside them. The files above are only deleted, renamed or kept, so a few bytes
        // of text will do.
        const std::string bin = test::BinFolder();
        CopyFileA((bin + "\\ovrin_version_English.dll").c_str(), (install_ + "\\Tavik\\tavik.dll").c_str(), FALSE);
        CopyFileA((bin + "\\ovrin_com_server.dll").c_str(), (install_ + "\\Tavik\\tavikview.dll").c_str(), FALSE);
        CopyFileA((bin + "\\ovrin_driver.dll").c_str(), (install_ + "\\Sondrel\\sondrv.dll").c_str(), FALSE);
    }

    void MakeRegistry() {
        // REG_SZ data is stored with its closing NUL, so the explicit lengths below count it:
        // a.tvk has five characters and is written as six bytes.
        base_.SetValue("Tavik", "InstallDir", REG_SZ, install_ + std::string(1, '\0'));
        base_.SetValue("Tavik\\Options\\Recent", "File1", REG_SZ, std::string("a.tvk", 6));
        base_.SetValue("Keep", "Owner", REG_SZ, std::string("me", 3));
        base_.SetValue("Run", "TavikTray", REG_SZ, std::string("tray.exe", 9));
        base_.SetValue("Run", "OtherTray", REG_SZ, std::string("other.exe", 10));
        base_.SetValue("Control", "SharedDlls", REG_MULTI_SZ, SharedDlls(true));
        // Two entries of the same shape: REGKILLDRIVER has to pick 0000 by its DriverDesc and
        // leave 0001 alone. The Settings subkey makes the removal recursive, since RegDeleteKeyA
        // does not delete a key that has subkeys.
        base_.SetValue("Class\\0000", "DriverDesc", REG_SZ, std::string("Tavik Device", 13));
        base_.SetValue("Class\\0000\\Settings", "Rate", REG_SZ, std::string("5", 2));
        base_.SetValue("Class\\0001", "DriverDesc", REG_SZ, std::string("Other Device", 13));
        base_.SetValue("Settings", "Theme", REG_SZ, std::string("blue", 5));
        base_.SetValue("Shared\\Tools", "Path", REG_SZ, std::string("x", 2));
        base_.Build({"Shared\\Cache\\Empty"});  // REGKILLKEYE takes it and keeps Tools
    }

    // Raw REG_MULTI_SZ data: a NUL ends each string and one more ends the list. With true it holds
    // OTHER.DLL, tavik.dll and THIRD.DLL; with false the middle entry is missing and the
    // neighbours close up, which is what REGKILLMULTI must leave. The entry is in lower case while
    // the script writes TAVIK\TAVIK.DLL, so the match has to ignore case.
    std::string SharedDlls(bool withTavik) const {
        std::string list = "C:\\OTHER\\OTHER.DLL";
        list += '\0';
        if (withTavik) list += install_ + "\\tavik\\tavik.dll" + '\0';
        list += "C:\\THIRD.DLL";
        list += '\0';
        return list + '\0';
    }

    static void RunRegsvr32(const std::string& flags, const std::string& file) {
        test::RunToEnd("regsvr32.exe " + flags + " \"" + file + "\"");
    }

    void RegisterComServer() { RunRegsvr32("/s", install_ + "\\Tavik\\tavikview.dll"); }

    test::Snapshot Take() const {
        test::Snapshot out;
        test::SnapshotFiles(folder_.Path(), out);
        test::SnapshotRegistry(HKEY_CURRENT_USER, base_.Path(), "base", out);
        test::SnapshotRegistry(HKEY_CURRENT_USER, kComKey, "com", out);
        return out;
    }

    // Writes the script and constructs the object in the working folder, so
    // the whole loading sequence runs as in the program.
    std::unique_ptr<CleanupScript> LoadScript() {
        // Order matters here: the version is read and the COM server unregistered while their DLLs
        // still exist, before FILEKILLFOLDER takes the Tavik folder. FILEKILLFOLDERE comes last,
        // when the other commands have emptied what they can. The sections are numbered from 0, so
        // Tavik is 1 and SC_Shared is 2.
        const std::string text =
            "# Tavik and what it shares\r\n"
            "-Common\r\n"
            "FILEKILLFILE @A TAVIK.INI\r\n"
            "-Tavik\r\n"
            "GETVERSION @A\\Tavik\\tavik.dll\r\n"
            "UNREG @A\\Tavik\\tavikview.dll\r\n"
            "UNINSTALL @A\\Sondrel\\sondrv.dll\r\n"
            "FILEKILLFOLDER @A\\Tavik\r\n"
            "FILEKILLFILE @A tavik.ini\r\n"
            "FILERENAME @A\\Lintrap LINTRAP.NEW LINTRAP.DLL\r\n"
            "REGKILLVALUE HKEY_CURRENT_USER " + base_.Path() + "\\Run TavikTray\r\n"
            "REGKILLKEY HKEY_CURRENT_USER " + base_.Path() + "\\Tavik\r\n"
            "REGKILLMULTI HKEY_CURRENT_USER " + base_.Path() + "\\Control SharedDlls \"@A\\TAVIK\\TAVIK.DLL\"\r\n"
            "REGKILLDRIVER HKEY_CURRENT_USER " + base_.Path() + "\\Class DriverDesc \"Tavik Device\"\r\n"
            "REGSETVALUE HKEY_CURRENT_USER " + base_.Path() + "\\Settings Mode 7\r\n"
            "SC SC_Shared\r\n"
            "-SC_Shared\r\n"
            "FILEKILLFOLDER @A\\Shared\r\n"
            "REGKILLKEYE HKEY_CURRENT_USER " + base_.Path() + "\\Shared\r\n"
            "FILEKILLFOLDERE @A\r\n";
        return test::LoadScriptIn(folder_.Path(), text, install_);
    }

    // What the machine must look like after the removal: the snapshot
    // before it without what the script names, plus what it rewrites.
    test::Snapshot Expected(const test::Snapshot& before) const {
        // Matched as prefixes, so a folder or key takes everything below it along. The closing bar
        // in Run=TavikTray| limits the match to that exact value name, and LINTRAP. covers both
        // the DLL and the NEW file but not other.dat.
        const std::string removed[] = {
            install_ + "\\Tavik", install_ + "\\TAVIK.INI", install_ + "\\Shared", install_ + "\\Lintrap\\LINTRAP.",
            "base\\Tavik", "base\\Run=TavikTray|", "base\\Control=SharedDlls|", "base\\Class\\0000",
            "base\\Shared\\Cache", "com",
        };
        test::Snapshot expected;
        for (const std::string& line : before) {
            bool gone = false;
            for (const std::string& prefix : removed) gone = gone || line.compare(0, prefix.size(), prefix) == 0;
            if (!gone) expected.insert(line);
        }
        // Both Lintrap files were dropped above; the renamed one comes back under the DLL name
        // with the three bytes of "new" and no attributes.
        expected.insert(install_ + "\\Lintrap\\LINTRAP.DLL|3|0");
        expected.insert("base\\Control=SharedDlls|7|" + test::HexBytes(SharedDlls(false)));
        // Type 4 is REG_DWORD, and 7 is stored low byte first, hence 07000000. The value name is
        // expected in upper case although the script spells it Mode.
        expected.insert("base\\Settings=MODE|4|07000000");
        return expected;
    }

    // The COM server's own registration, made and removed by regsvr32.
    static constexpr const char* kComKey = "Software\\OvrinTest\\ComServer\\tavikview.dll";

    // A deletion that fails asks to retry; nobody would answer a real
    // prompt, so this one records the question and cancels.
    test::RecordingPrompt prompt_;
    test::ScratchFolder folder_{"e2e"};
    test::TestRegistryKey base_{"E2E"};
    test::TestRegistryKey driverRecord_{"E2E-driver"};
    std::string install_;
};

TEST_F(RemovingAProduct, ProbesCountTracesAndChangeNothing) {
    std::unique_ptr<CleanupScript> loaded = LoadScript();
    CleanupScript& script = *loaded;
    ASSERT_EQ(script.GetSectionCount(), 3);
    const test::Snapshot before = Take();
    // Without this key the comparison could not show that probing leaves the registration alone,
    // so the test stops here.
    ASSERT_TRUE(before.count("com")) << "the COM server did not register";

    // The SharedDlls entry and the matching driver key exist as well, but REGKILLMULTI and
    // REGKILLDRIVER add nothing to the count.
    EXPECT_EQ(script.RunSection(1, ProbeRegistry), 2);  // the Run value and the Tavik key
    EXPECT_EQ(script.RunSection(1, ProbeFiles), 3);     // Tavik folder, TAVIK.INI, LINTRAP.NEW
    EXPECT_EQ(script.GetSectionLabel(1), "[1.2.3.4 English]");
    // Two probes of section 1 have run by now, yet only one reference is held: the file probe
    // takes it, the registry probe does not.
    EXPECT_EQ(script.sections[2].refCount, 1);
    EXPECT_EQ(script.RunSection(2, ProbeFiles), 0) << "shared sections are never probed";

    const test::Snapshot after = Take();
    EXPECT_EQ(after, before) << "gone:\n" << test::Difference(before, after) << "new:\n" << test::Difference(after, before);
}

TEST_F(RemovingAProduct, ExecuteRemovesExactlyWhatTheScriptNames) {
    std::unique_ptr<CleanupScript> loaded = LoadScript();
    CleanupScript& script = *loaded;
    script.RunSection(1, ProbeFiles);  // takes the reference on SC_Shared
    const test::Snapshot before = Take();

    // Section 2 is never run directly, yet Expected also drops the Shared folder and Shared\Cache,
    // so this one call must carry on into SC_Shared through the SC line. The result is 0, not a
    // count of removed items.
    EXPECT_EQ(script.RunSection(1, Execute), 0);
    // The recording prompt cancels, so a failed deletion would not stop the run; it shows up here
    // as a recorded question.
    EXPECT_EQ(prompt_.Asked(), std::vector<std::string>{}) << "a removal failed and asked to retry";

    const test::Snapshot after = Take();
    const test::Snapshot expected = Expected(before);
    EXPECT_EQ(after, expected) << "missing:\n" << test::Difference(expected, after) << "unexpected:\n"
                               << test::Difference(after, expected);
    EXPECT_TRUE(test::PathExists(install_ + "\\Keep\\user-data.doc"));
    // FILEKILLFOLDERE @A may take only empty folders; Keep, Lintrap and Sondrel still hold files.
    EXPECT_TRUE(test::PathExists(install_)) << "the install folder still holds the user's folder";

    // The driver call leaves nothing in the snapshots, so it needs a check of its own.
    DWORD type = 0;
    std::string flag;
    EXPECT_TRUE(driverRecord_.ReadValue("", "Flag", type, flag))
        << "the driver library was never asked to remove its device";
}

}  // namespace
}  // namespace ovrin
