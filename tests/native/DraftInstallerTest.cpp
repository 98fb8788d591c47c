// draft on what Windows Installer writes and on a user's own folders: the
// product code is named with its supported removal, the product's own
// records go, Windows Installer's own keys, folder, cached package and the
// component keys other products hold values in are never taken whole; a
// path with one user's name in it is a note, never a command.
#include <gtest/gtest.h>

#include "tests/native/DraftMachine.h"
#include "tools/cleanscript/DraftInstaller.h"

namespace ovrin::cleanscript {
namespace {

using test::DraftCase;
using test::Machine;
using test::Product;
using test::Sz;

// Checks drafted sections for a product recorded by Windows Installer and for folders in a user's
// profile, then the helpers that recognise such records. Morvane and the functions before it write
// the same product code, packed code and component keys into a Machine that the expected lines of
// kCases name. The first test runs those rows through ExpectDraft; the other two call PackedCode
// and the path predicates directly with small tables. The constants are joined into the rows while
// these are built, so they must stay defined above them.
const std::string kCode = "{6D0B7A11-4C2E-4F7B-9A3D-2B8E5F1C7A90}";
// kCode in packed form, which the keys and value names below use. The two have to change together;
// the PackedCodes test holds the same pair.
const std::string kPacked = "11A7B0D6E2C4B7F4A9D3B2E8F5C1A709";
const std::string kUpgrade = "25E9C3F0A1B8E6D47A4FC5D2B9E0A316";
const std::string kRecords = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer";
// S-1-5-18 is the SID of the local system account, under which Windows Installer keeps the records
// of products installed for the whole machine.
const std::string kUser = kRecords + "\\UserData\\S-1-5-18";
const std::string kUninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const std::string kOtherComponent = kUser + "\\Components\\0A1B2C3D4E5F60718293A4B5C6D7E8F9";
const std::string kOwnComponent = kUser + "\\Components\\2D7C1E4AF5B368A4C9E0D7F2B1A6E853";

// Windows Installer's own keys, as its first product leaves them.
void InstallerTrees(Machine& m) {
    // The empty suffix makes HKEY_CLASSES_ROOT\Installer itself, ahead of the three keys in it.
    for (const char* tree : {"", "\\Products", "\\Features", "\\UpgradeCodes"}) m.Key("HKEY_CLASSES_ROOT\\Installer" + std::string(tree));
    for (const std::string& key : {kRecords, kRecords + "\\UpgradeCodes", kRecords + "\\UserData", kUser,
                                   kUser + "\\Products", kUser + "\\Components"}) {
        m.Key(key);
    }
    m.Folder("C:\\WINDOWS\\Installer");
}

// Another product of Windows Installer that uses a component Morvane uses too.
void OtherProduct(Machine& m) {
    InstallerTrees(m);
    // Value names in a component key are packed product codes. The nines stand for the other
    // product, and the row that uses this expects them nowhere in the section.
    m.Key(kOtherComponent).Value(kOtherComponent, "99999999999999999999999999999999", 1, Sz("C:\\x.dll"));
}

void Morvane(Machine& m) {
    // Makes the trees just when OtherProduct has not, because Key would list them twice. In the
    // first row they are thus new and get "# stays" notes; in the second both snapshots hold them
    // and no such note for a key may appear.
    if (!m.HasKey(kRecords)) InstallerTrees(m);
    m.Folder("C:\\Program Files\\Morvane").File("C:\\Program Files\\Morvane\\Morvane.exe");
    // The same path is the data of LocalPackage below. The draft is expected to name it in notes
    // and not to delete it.
    m.File("C:\\WINDOWS\\Installer\\be2c.msi");
    const std::string entry = kUninstall + "\\" + kCode;
    // The entry is named by the unpacked code. The expected note takes the code for msiexec /x
    // from it and shows the DisplayName in brackets.
    m.Key(entry).Value(entry, "WindowsInstaller", 4, std::string("\1\0\0\0", 4)).Value(entry, "DisplayName", 1, Sz("Morvane"));
    m.Key("HKEY_CLASSES_ROOT\\Installer\\Products\\" + kPacked);
    m.Key("HKEY_CLASSES_ROOT\\Installer\\Products\\" + kPacked + "\\SourceList");
    m.Key("HKEY_CLASSES_ROOT\\Installer\\Features\\" + kPacked);
    m.Key("HKEY_CLASSES_ROOT\\Installer\\UpgradeCodes\\" + kUpgrade);
    // The product is tied to its upgrade code by the name of this value, not by its data.
    m.Value("HKEY_CLASSES_ROOT\\Installer\\UpgradeCodes\\" + kUpgrade, kPacked, 1, Sz(""));
    m.Key(kUser + "\\Products\\" + kPacked).Key(kUser + "\\Products\\" + kPacked + "\\InstallProperties");
    m.Value(kUser + "\\Products\\" + kPacked + "\\InstallProperties", "LocalPackage", 1, Sz("C:\\WINDOWS\\Installer\\be2c.msi"));
    // This component key holds no other product's value. Even so, the expected command is
    // REGKILLKEYE, and a plain REGKILLKEY on a key under Components is unwanted.
    m.Key(kOwnComponent).Value(kOwnComponent, kPacked, 1, Sz("C:\\Program Files\\Morvane\\Morvane.exe"));
    // Puts Morvane's value beside the other product's when OtherProduct ran first, so removal has
    // to go by value name and leave the key.
    m.Value(kOtherComponent, kPacked, 1, Sz("C:\\x.dll"));
    // Value does not make the key it names, so the first row, which runs without OtherProduct,
    // needs it added here.
    if (!m.HasKey(kOtherComponent)) m.Key(kOtherComponent);
}

void Bare(Machine&) {}

// A machine whose user has a profile of her own, walked.
void UserFolders(Machine& m) {
    // Has to be set before the loop below, which adds this folder as its last entry.
    m.s.userProgramsFolder = "C:\\users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
    // The constructor's roots are the Windows and Program Files folders; the profile lies under
    // neither.
    m.s.fileRoots.push_back("C:\\users");
    for (const std::string& folder : {std::string("C:\\users"), std::string("C:\\users\\ann"),
                                      std::string("C:\\users\\ann\\AppData"),
                                      std::string("C:\\users\\ann\\AppData\\Roaming"), m.s.userProgramsFolder}) {
        m.Folder(folder);
    }
}

const DraftCase kCases[] = {
    {"the first product of Windows Installer: its own records, never Windows Installer's",
     Morvane,
     Product("Morvane"),
     {"FILEKILLFOLDER \"C:\\Program Files\\Morvane\"",
      "REGKILLKEY HKEY_CLASSES_ROOT \"Installer\\Features\\" + kPacked + "\"",
      "REGKILLKEY HKEY_CLASSES_ROOT \"Installer\\Products\\" + kPacked + "\"",
      "REGKILLKEY HKEY_CLASSES_ROOT \"Installer\\UpgradeCodes\\" + kUpgrade + "\"",
      "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products\\" +
          kPacked + "\"",
      "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kCode + "\"",
      "REGKILLVALUE HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\"
      "Components\\0A1B2C3D4E5F60718293A4B5C6D7E8F9\" " + kPacked,
      "REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\"
      "Components\\2D7C1E4AF5B368A4C9E0D7F2B1A6E853\"",
      "# installer: " + kCode + " (Morvane) is a product of Windows Installer: msiexec /x " + kCode,
      "# installer: the section takes its own records under its packed code " + kPacked,
      "# installer: its cached package C:\\WINDOWS\\Installer\\be2c.msi (LocalPackage)",
      "# stays: folder C:\\WINDOWS\\Installer, which is or holds a folder the tool protects",
      "# stays: the package Windows Installer cached, C:\\WINDOWS\\Installer\\be2c.msi",
      "# stays: key HKEY_CLASSES_ROOT\\Installer: Windows Installer's own"},
     {"REGKILLKEY HKEY_CLASSES_ROOT \"Installer\"", "\"Installer\\Products\"", "\"Installer\\UpgradeCodes\"\n",
      "Installer\\UserData\"", "S-1-5-18\"", "\\Components\"", "be2c.msi\n", "FILEKILLFOLDER \"@W\\Installer\"",
      "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\"
      "Components"},
     Bare},
    {"a machine with Windows Installer's keys and a component another product holds: values only",
     [](Machine& m) {
         // Must come first, so that Morvane finds the trees and adds its value to a component that
         // is already held.
         OtherProduct(m);
         Morvane(m);
     },
     Product("Morvane"),
     {"REGKILLKEY HKEY_CLASSES_ROOT \"Installer\\Products\\" + kPacked + "\"",
      "REGKILLVALUE HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\"
      "Components\\0A1B2C3D4E5F60718293A4B5C6D7E8F9\" " + kPacked},
     {"# stays: key", "Components\\0A1B2C3D4E5F60718293A4B5C6D7E8F9\"\n", "99999999999999999999999999999999"},
     OtherProduct},
    {"a user's own folders are notes that name the user's profile, never commands",
     [](Machine& m) {
         // Done on both machines, so the profile is old and just the Sondrel entries below are
         // new.
         UserFolders(m);
         // The note is expected for the folder; the shortcut in it must not be mentioned.
         m.Folder(m.s.userProgramsFolder + "\\Sondrel").File(m.s.userProgramsFolder + "\\Sondrel\\Sondrel.lnk");
         m.Folder("C:\\users\\ann\\AppData\\Roaming\\Sondrel");
         // Lies outside the profile, so the section still has one command to show beside the
         // notes.
         m.File("C:\\WINDOWS\\Sondrel.ini");
     },
     Product("Sondrel"),
     {"FILEKILLFILE \"@W\" Sondrel.ini",
      "# unsure: C:\\users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Sondrel lies in the "
      "profile of the user who installed (C:\\users\\ann): no placeholder names a user's own folders",
      "# unsure: C:\\users\\ann\\AppData\\Roaming\\Sondrel lies in the profile of the user who installed"},
     {"FILEKILLFOLDER", "Sondrel.lnk"},
     UserFolders},
};

bool ReadNoImage(const std::string&, std::string& bytes) {
    bytes = "MZ";
    return true;
}

TEST(DraftInstaller, WindowsInstallersRecordsAndAUsersFolders) {
    for (const DraftCase& row : kCases) test::ExpectDraft(row, ReadNoImage);
}

TEST(DraftInstaller, PackedCodes) {
    // The first three groups are reversed as a whole and the last two pair by pair: 6D0B7A11 gives
    // 11A7B0D6, 4C2E gives E2C4, 9A3D gives A9D3. Lower case comes out as upper case. A missing
    // brace, a digit too few, a wrong separator, a digit that is not hexadecimal or a plain name
    // gives an empty string.
    const struct {
        const char* code;
        const char* packed;
    } cases[] = {
        {"{6D0B7A11-4C2E-4F7B-9A3D-2B8E5F1C7A90}", "11A7B0D6E2C4B7F4A9D3B2E8F5C1A709"},
        {"{6d0b7a11-4c2e-4f7b-9a3d-2b8e5f1c7a90}", "11A7B0D6E2C4B7F4A9D3B2E8F5C1A709"},
        {"{00000000-0000-0000-0000-000000000001}", "00000000000000000000000000000010"},
        {"6D0B7A11-4C2E-4F7B-9A3D-2B8E5F1C7A90", ""},
        {"{6D0B7A11-4C2E-4F7B-9A3D-2B8E5F1C7A9}", ""},
        {"{6D0B7A11+4C2E-4F7B-9A3D-2B8E5F1C7A90}", ""},
        {"{6D0B7A11-4C2E-4F7B-9A3D-2B8E5F1C7AG0}", ""},
        {"Kestrin", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(drafting::PackedCode(c.code), c.packed) << c.code;
}

TEST(DraftInstaller, WindowsInstallersOwnKeysAndCachedPackages) {
    // A key below Products that is named by a code is the product's own, so it is no tree. A key
    // named Installer elsewhere is none either. A cached package is an .msi or .msp file, in
    // either case, directly in the Installer folder: the same name in a subfolder does not count.
    const struct {
        const char* path;
        bool tree;
        bool component;
        bool cached;
    } cases[] = {
        {"HKEY_CLASSES_ROOT\\Installer", true, false, false},
        {"HKEY_CLASSES_ROOT\\installer\\Products", true, false, false},
        {"HKEY_CLASSES_ROOT\\Installer\\Products\\11A7B0D6E2C4B7F4A9D3B2E8F5C1A709", false, false, false},
        {"HKEY_CLASSES_ROOT\\Installer\\Components\\2D7C1E4AF5B368A4C9E0D7F2B1A6E853", false, true, false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18", true, false,
         false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products", true,
         false, false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Components\\X",
         false, true, false},
        {"HKEY_CURRENT_USER\\Software\\Microsoft\\Installer\\Products", true, false, false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Installer", false, false, false},
        {"C:\\WINDOWS\\Installer\\be2c.msi", false, false, true},
        {"C:\\WINDOWS\\Installer\\1a2b.MSP", false, false, true},
        {"C:\\WINDOWS\\Installer\\{6D0B7A11-4C2E-4F7B-9A3D-2B8E5F1C7A90}\\icon.exe", false, false, false},
        {"C:\\WINDOWS\\Installer\\sub\\be2c.msi", false, false, false},
        {"C:\\Program Files\\Installer\\be2c.msi", false, false, false},
    };
    for (const auto& c : cases) {
        // Each path goes through the three predicates, so a row also shows that the other two do
        // not claim it.
        EXPECT_EQ(drafting::IsInstallerTree(c.path), c.tree) << c.path;
        EXPECT_EQ(drafting::IsComponentKey(c.path), c.component) << c.path;
        EXPECT_EQ(drafting::IsCachedPackage(c.path, "C:\\WINDOWS"), c.cached) << c.path;
    }
}

}  // namespace
}  // namespace ovrin::cleanscript
