// The loading sequence on a real file system: plain and scrambled scripts,
// line ends, Ctrl-Z, whatever the temporary folder holds, and the folder texts.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/MachineScript.h"
#include "script/CleanupScript.h"
#include "script/NoActions.h"
#include "tests/wine/WineTestSupport.h"

namespace ovrin {
namespace {

std::string TempFilePath() {
    // GetTempPathA ends its result with a backslash, so the file name is appended without a
    // separator.
    char buffer[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, buffer);
    return std::string(buffer) + "OvrinCleanToolTempFile.tmp";
}

// Brackets each token so that its limits show in a comparison: the tokens "A" and "B C" give
// "[A][B C]", which differs from "[A B][C]". Both indexes are used unchecked, so assert the
// section count first.
std::string Tokens(const CleanupScript& script, int section, int command) {
    std::string out;
    for (const auto& token : script.sections[section].commands[command].tokens) ((out += "[") += token) += "]";
    return out;
}

// ExpectExampleModel holds the model expected from this text, so change the two together. The
// mixed case is deliberate input: section names keep it, while command tokens are expected in
// upper case.
const char kScriptText[] =
    "# cleanup\r\n"
    "-Setup\r\n"
    "REGKILLKEY HKEY_LOCAL_MACHINE Software\\Ovrin\r\n"
    "-Tavik\r\n"
    "FileKillFolder @A\\Tavik\r\n"
    "AUTOSTART\r\n";

class ScriptLoader : public ::testing::Test {
protected:
    // A file left by an earlier run would make the later checks for a leftover temporary file fail
    // whatever the load did.
    void SetUp() override { DeleteFileA(TempFilePath().c_str()); }

    void Load(CleanupScript& script) {
        // The guard has to live through the load, since the script is looked up by its bare name
        // in the working directory.
        test::WorkingDirectory cwd(folder_.Path());
        script.LoadScriptFile();
    }

    void ExpectExampleModel(const CleanupScript& script) {
        // ASSERT stops the lookups below from indexing missing sections, but it leaves only this
        // helper; the calling test goes on after it.
        ASSERT_EQ(script.GetSectionCount(), 2);
        EXPECT_EQ(script.GetSectionName(0), "Setup");
        EXPECT_EQ(script.GetSectionName(1), "Tavik");
        EXPECT_EQ(Tokens(script, 0, 0), "[REGKILLKEY][HKEY_LOCAL_MACHINE][SOFTWARE\\OVRIN]");
        // No install folder has been set at this point, and the @A token is expected to stay as
        // written.
        EXPECT_EQ(Tokens(script, 1, 0), "[FILEKILLFOLDER][@A\\TAVIK]");
        EXPECT_EQ(script.IsAutostart(), 1);
        EXPECT_EQ(script.scriptPath, "OvrinCleanTool.cfg");
        EXPECT_FALSE(test::PathExists(TempFilePath())) << "temporary file left behind";
    }

    std::string ScriptPath() const { return folder_ / "OvrinCleanTool.cfg"; }

    test::ScratchFolder folder_{"loader"};
    NoActions actions_;
};

TEST_F(ScriptLoader, ReadsPlainScriptWithEitherLineEnd) {
    std::string lf = kScriptText;
    // Erasing one character at the match drops the CR and keeps the LF, so each pass removes one
    // pair and the search ends when none is left.
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    for (const std::string& text : {std::string(kScriptText), lf}) {
        test::WriteBytes(ScriptPath(), text);
        // A new script for each text keeps sections of the first load from counting in the second.
        CleanupScript script(actions_);
        Load(script);
        ExpectExampleModel(script);
    }
}

TEST_F(ScriptLoader, ReadsScrambledScript) {
    test::WriteScrambled(ScriptPath(), kScriptText);
    std::string stored = test::ReadBytes(ScriptPath());
    ASSERT_EQ(stored.size(), sizeof kScriptText);  // one header byte more than the text
    EXPECT_EQ(stored.find("REGKILLKEY"), std::string::npos);
    CleanupScript script(actions_);
    Load(script);
    ExpectExampleModel(script);
}

TEST_F(ScriptLoader, CtrlZEndsTheText) {
    // Only "-A" and "X 1" stand before the 0x1A byte. Reading past it would add the "Y 2" line and
    // a second section, B, and so break both counts.
    test::WriteBytes(ScriptPath(), "-A\r\nX 1\r\n\x1a" "Y 2\r\n-B\r\nZ\r\n");
    CleanupScript script(actions_);
    Load(script);
    ASSERT_EQ(script.GetSectionCount(), 1);
    EXPECT_EQ(script.sections[0].commands.size(), 1u);
}

TEST_F(ScriptLoader, EmptyScriptStillFillsTheFolders) {
    test::WriteBytes(ScriptPath(), "");
    CleanupScript script(actions_);
    Load(script);
    EXPECT_EQ(script.GetSectionCount(), 0);
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    // Filled folders are what tells an empty script from one that could not be loaded, as both
    // have no sections.
    EXPECT_EQ(script.windowsFolder, windows);
    EXPECT_GE(script.programsFolder.size(), 2u);
    EXPECT_NE(script.programsFolder.find("Programs"), std::string::npos) << script.programsFolder;
    EXPECT_FALSE(test::PathExists(TempFilePath()));
}

TEST_F(ScriptLoader, MissingScriptLeavesEverythingEmpty) {
    CleanupScript script(actions_);
    Load(script);
    EXPECT_EQ(script.GetSectionCount(), 0);
    EXPECT_TRUE(script.windowsFolder.empty());
    EXPECT_TRUE(script.programsFolder.empty());
    EXPECT_FALSE(test::PathExists(TempFilePath())) << "no temporary file may be made";
}

// The holder's share mode lets others read and write, so it is not what keeps the loader out. The
// result has to match a missing script: no sections, no folders and no temporary file.
TEST_F(ScriptLoader, ScriptHeldOpenForWritingByAnotherProcessLoadsAsEmpty) {
    test::WriteBytes(ScriptPath(), kScriptText);
    HANDLE holder = test::StartProcess("\"" + test::BinFolder() + "\\hold_file.exe\" \"" + ScriptPath() +
                                       "\" 3");  // FILE_SHARE_READ | FILE_SHARE_WRITE
    ASSERT_NE(holder, nullptr);
    // Without this wait the load could run before the other process has opened the script, and
    // would then find it free.
    ASSERT_TRUE(test::WaitForFile(ScriptPath() + ".held", 10000));
    CleanupScript script(actions_);
    Load(script);
    // The holder is released and waited for before the checks, so that it has ended by the time
    // the fixture removes the scratch folder.
    test::WriteBytes(ScriptPath() + ".release", "");
    WaitForSingleObject(holder, 10000);
    CloseHandle(holder);
    EXPECT_EQ(script.GetSectionCount(), 0);
    EXPECT_TRUE(script.windowsFolder.empty());
    EXPECT_FALSE(test::PathExists(TempFilePath()));
}

// A text another program of the same user may leave under the name the
// loader once used for its decoded copy. It must never be taken for the
// script, and nothing may be written through that name.
const char kPlantedText[] = "AUTOSTART\r\n-Planted\r\nFILEKILLFOLDER C:\\users\r\n";

// The states in which the temporary name may be found: an ordinary file, a read-only one, one
// opened without sharing, and a second name of a document elsewhere.
enum class Planting { Stale, ReadOnly, HeldOpen, LinkToDocument };

// Runs the load once for each Planting. The inherited SetUp frees the name, Plant fills it, and
// Release must come before the content is read back or the file deleted.
class PlantedTemporaryFile : public ScriptLoader, public ::testing::WithParamInterface<Planting> {
protected:
    void TearDown() override {
        // The order matters: a handle that shares nothing would block the deletion, and so would
        // the read-only attribute cleared next.
        Release();
        SetFileAttributesA(TempFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(TempFilePath().c_str());
    }

    // Puts the planted text where the temporary file was; returns the path
    // whose content must survive the load.
    std::string Plant() {
        switch (GetParam()) {
        case Planting::Stale:
            test::WriteBytes(TempFilePath(), kPlantedText);
            return TempFilePath();
        case Planting::ReadOnly:
            test::WriteBytes(TempFilePath(), kPlantedText);
            SetFileAttributesA(TempFilePath().c_str(), FILE_ATTRIBUTE_READONLY);
            return TempFilePath();
        case Planting::HeldOpen:
            test::WriteBytes(TempFilePath(), kPlantedText);
            holder_ = CreateFileA(TempFilePath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);  // shared with nobody
            EXPECT_NE(holder_, INVALID_HANDLE_VALUE);
            return TempFilePath();
        case Planting::LinkToDocument: {
            const std::string document = folder_ / "Letter.txt";
            test::WriteBytes(document, kPlantedText);
            // A hard link is a second name for the same content, so a write through the temporary
            // name would show up in Letter.txt, which is the path returned for checking.
            EXPECT_TRUE(CreateHardLinkA(TempFilePath().c_str(), document.c_str(), nullptr));
            return document;
        }
        }
        return TempFilePath();
    }

    // Lets go of the planted file, so it can be read back.
    void Release() {
        // INVALID_HANDLE_VALUE means nothing is held, so the call from TearDown does nothing after
        // the test's own.
        if (holder_ == INVALID_HANDLE_VALUE) return;
        CloseHandle(holder_);
        holder_ = INVALID_HANDLE_VALUE;
    }

    HANDLE holder_ = INVALID_HANDLE_VALUE;
};

// ExpectExampleModel cannot be used here, because it requires the temporary file to be absent
// while the planted one must stay.
TEST_P(PlantedTemporaryFile, RealScriptLoadsAndThePlantedFileIsUntouched) {
    const std::string planted = Plant();
    test::WriteBytes(ScriptPath(), kScriptText);
    CleanupScript script(actions_);
    {
        test::WorkingDirectory cwd(folder_.Path());
        script.LoadScriptFile();
    }
    // The planted text has a single section named Planted, so two sections starting with Setup can
    // only come from the real script.
    ASSERT_EQ(script.GetSectionCount(), 2);
    EXPECT_EQ(script.GetSectionName(0), "Setup");
    EXPECT_EQ(Tokens(script, 1, 0), "[FILEKILLFOLDER][@A\\TAVIK]");
    // While the file is held, ReadBytes could not open it and would return an empty string, which
    // would look like lost content.
    Release();
    EXPECT_EQ(test::ReadBytes(planted), kPlantedText) << "the loader wrote through the temporary file's name";
}

INSTANTIATE_TEST_SUITE_P(Plantings, PlantedTemporaryFile,
                         ::testing::Values(Planting::Stale, Planting::ReadOnly, Planting::HeldOpen,
                                           Planting::LinkToDocument));

TEST_F(ScriptLoader, MachineScriptLoadsFromTheWorkingDirectory) {
    test::WriteBytes(ScriptPath(), kScriptText);
    test::WorkingDirectory cwd(folder_.Path());
    const CleanupScript script = LoadMachineScript();
    ExpectExampleModel(script);
    // ExpectExampleModel does not look at the folders, so this adds that LoadMachineScript fills
    // them too.
    EXPECT_FALSE(script.windowsFolder.empty());
}

}  // namespace
}  // namespace ovrin
