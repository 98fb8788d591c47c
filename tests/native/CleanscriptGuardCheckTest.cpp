// check: commands the tool refuses whatever the machine holds are errors
// with their line, and misspelt keywords and shared section names get the
// nearest real one suggested.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "script/CommandTable.h"
#include "tests/native/CheckFindings.h"
#include "tools/cleanscript/NearestName.h"
#include "tools/cleanscript/ScriptCheck.h"

namespace ovrin::cleanscript {
namespace {

using test::Format;
using test::Matches;

// Feeds small scripts to CheckScript and compares its findings, one by one and in order, with
// expected texts of the form line:severity:message. Format turns a finding into that form and
// Matches decides whether it fits, so an expected text may give just part of a long message. The
// later tests call EditDistance and NearestName directly, since the "did you mean" part of a
// finding depends on how near a typed name is to a real one.
struct GuardCase {
    const char* name;
    std::string script;
    std::vector<std::string> expected;  // in report order
};

const std::string kZero = "FILEKILLFOLDERE @A\\Empty\n-Tavik\n";  // lines 1 and 2

const GuardCase kCases[] = {
    {"file paths",
     kZero + "FILEKILLFOLDER @A\\..\nFILEKILLFOLDER \"\"\nFILEKILLFILE Tavik X.DLL\n"
             "FILEKILLFOLDER \\\\?\\C:\\\nFILEKILLFOLDER C:\\\nFILERENAME @C\\..\\.. A B\n"
             "GETVERSION \\??\\@W\\SYSTEM32\\X.DLL\nFILEKILLFOLDERE C:/\nFILEKILLFOLDER \\\\SERVER\\SHARE\n"
             "FILEKILLFOLDER \"@A\\Tavik \"\nFILEKILLFOLDER @A\\Tavik\nFILEKILLFOLDER \\\\SERVER\\SHARE\\Tavik\n",
     {"3:error:FILEKILLFOLDER on '@A\\..' is refused: a '.' or '..' component",
      "4:error:FILEKILLFOLDER on '' is refused: an empty path",
      "5:error:FILEKILLFILE on 'TAVIK' is refused: a relative path",
      "6:error:FILEKILLFOLDER on '\\\\?\\C:\\' is refused: a device or namespace path",
      "7:error:FILEKILLFOLDER on 'C:\\' is refused: a drive or share root",
      "8:error:FILERENAME on '@C\\..\\..' is refused: a '.' or '..' component",
      "9:error:GETVERSION on '\\??\\@W\\SYSTEM32\\X.DLL' is refused: a device or namespace path",
      "10:error:FILEKILLFOLDERE on 'C:/' is refused: a drive or share root",
      "11:error:FILEKILLFOLDER on '\\\\SERVER\\SHARE' is refused: a drive or share root",
      "12:error:FILEKILLFOLDER on '@A\\TAVIK ' is refused: a component ending in a dot or blank"}},
    {"file names of FILEKILLFILE", kZero + "FILEKILLFILE @A\\T ..\\X.INI\nFILEKILLFILE @A\\T ..\n"
                                           "FILEKILLFILE @A\\T X.INI\nFILEKILLFILE @A\\T C:X.INI\n",
     {"3:error:FILEKILLFILE of '..\\X.INI' is refused: a path separator in the file name",
      "4:error:FILEKILLFILE of '..' is refused: a '.' or '..' file name",
      "6:error:FILEKILLFILE of 'C:X.INI' is refused: a path separator in the file name"}},
    {"commands with extra tokens are not judged again", kZero + "FILEKILLFOLDER C:\\ Tavik\n",
     {"3:error:FILEKILLFOLDER reads 1 argument but has 2: the tool skips the command"}},
    {"component paths",
     kZero + "UNINSTALL PakDrv.dll\nUNREG .\\X.DLL\nUNREG @W\\SYSTEM\\X.OCX\nUNINSTALL @A\\..\\PakDrv.dll\n",
     {"3:error:UNINSTALL on 'PAKDRV.DLL' is refused: a relative path; the tool loads and registers "
      "components only by a full plain path",
      "4:error:UNREG on '.\\X.DLL' is refused: a relative path",
      "6:error:UNINSTALL on '@A\\..\\PAKDRV.DLL' is refused: a '.' or '..' component"}},
    {"key commands on protected keys",
     kZero + "REGKILLKEY HKEY_LOCAL_MACHINE SOFTWARE\nREGKILLKEYE HKEY_CURRENT_USER \\Software\\\\\n"
             "REGKILLKEY HKEY_LOCAL_MACHINE Software\\Ovrin\nREGKILLKEY HKEY_CLASSES_ROOT CLSID\n"
             "REGKILLKEY HKEY_CLASSES_ROOT TavikFile\n"
             "REGKILLDRIVER HKEY_LOCAL_MACHINE System\\CurrentControlSet\\Control\\Class DriverDesc X\n"
             "REGKILLDRIVER HKEY_LOCAL_MACHINE "
             "System\\CurrentControlSet\\Control\\Class\\{4D36E96C-E325-11CE-BFC1-08002BE10318} DriverDesc X\n",
     {"3:error:REGKILLKEY on HKEY_LOCAL_MACHINE\\SOFTWARE is refused: a protected registry key",
      "4:error:REGKILLKEYE on HKEY_CURRENT_USER\\SOFTWARE is refused: a protected registry key",
      "6:error:REGKILLKEY on HKEY_CLASSES_ROOT\\CLSID is refused",
      "8:error:REGKILLDRIVER on HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\CONTROL\\CLASS is refused: "
      "a protected registry key, or one that holds a protected key; so is every subkey of it"}},
    {"folder commands on protected folders a placeholder names",
     kZero + "FILEKILLFOLDER \"@W\\Installer\"\nFILEKILLFOLDERE @W\nFILEKILLFOLDER @C\n"
             "FILEKILLFOLDER @W\\System32\\Drivers\nFILEKILLFOLDERE \"@W\\Start Menu\"\n"
             "FILEKILLFOLDER @W\\Tavik\nFILEKILLFILE @W\\Installer X.MSI\nFILEKILLFOLDER @A\\Installer\n"
             "FILEKILLFOLDER C:\\WINDOWS\\INSTALLER\nFILEKILLFOLDER @C\\Tavik\nGETVERSION @W\\Installer\n",
     {"3:error:FILEKILLFOLDER on '@W\\INSTALLER' is refused: a protected folder, or one that holds a protected "
      "folder (C:\\WINDOWS\\INSTALLER on a typical machine); the tool never removes or empties such a folder",
      "4:error:FILEKILLFOLDERE on '@W' is refused: a protected folder",
      "5:error:FILEKILLFOLDER on '@C' is refused: a protected folder",
      "6:error:FILEKILLFOLDER on '@W\\SYSTEM32\\DRIVERS' is refused: a protected folder",
      "7:error:FILEKILLFOLDERE on '@W\\START MENU' is refused: a protected folder"}},
    {"the system's own set: its folders, files, keys and values, not what a product adds inside them",
     kZero + "FILEKILLFOLDER @W\\winsxs\\manifests\nFILEKILLFOLDER \"C:\\Program Files\\Common Files\\System\\ADO\"\n"
             "FILEKILLFILE @W win.ini\nFILERENAME @W\\system32 tavik.dll kernel32.dll\n"
             "REGKILLKEY HKEY_LOCAL_MACHINE SYSTEM\\ControlSet001\\Control\\Print\n"
             "REGKILLKEY HKEY_CURRENT_USER \"Keyboard Layout\\Preload\"\n"
             "REGKILLVALUE HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\" "
             "Path\n"
             "FILEKILLFOLDER @W\\system32\\drivers\\Tavik\nFILEKILLFILE @W\\system32\\drivers tavik.sys\n"
             "FILEKILLFILE C:\\WINDOWS win.ini\n"
             "REGKILLKEY HKEY_LOCAL_MACHINE SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tavik\n"
             "REGKILLVALUE HKEY_LOCAL_MACHINE SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run Tavik\n"
             "REGKILLMULTI HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\" "
             "Path C:\\Tavik\n",
     {"3:error:FILEKILLFOLDER on '@W\\WINSXS\\MANIFESTS' is refused: a protected folder",
      "4:error:FILEKILLFOLDER on 'C:\\PROGRAM FILES\\COMMON FILES\\SYSTEM\\ADO' is refused: a folder of the "
      "system's own, or one that holds one",
      "5:error:FILEKILLFILE of 'WIN.INI' is refused: a file of the system's own",
      "6:error:FILERENAME of 'KERNEL32.DLL' is refused: a file of the system's own",
      "7:error:REGKILLKEY on HKEY_LOCAL_MACHINE\\SYSTEM\\CONTROLSET001\\CONTROL\\PRINT is refused: a protected "
      "registry key",
      "8:error:REGKILLKEY on HKEY_CURRENT_USER\\KEYBOARD LAYOUT\\PRELOAD is refused: a protected registry key",
      "9:error:REGKILLVALUE of 'PATH' in HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\CONTROL\\SESSION "
      "MANAGER\\ENVIRONMENT is refused: a value of the system's own"}},
    {"value commands on a root key",
     kZero + "REGKILLVALUE HKEY_LOCAL_MACHINE \"\" X\nREGSETVALUE HKEY_CURRENT_USER \\ A B\n"
             "REGKILLMULTI HKEY_USERS \\\\ A B\nREGKILLDRIVER HKEY_LOCAL_MACHINE \"\" A B\n"
             "REGKILLVALUE HKEY_LOCAL_MACHINE Software\\Ovrin X\n",
     {"3:error:REGKILLVALUE on HKEY_LOCAL_MACHINE is refused: the root key itself; value commands need a key",
      "4:error:REGSETVALUE on HKEY_CURRENT_USER is refused: the root key itself",
      "5:error:REGKILLMULTI on HKEY_USERS is refused: the root key itself",
      "6:error:REGKILLDRIVER on HKEY_LOCAL_MACHINE is refused: the root key itself"}},
    {"commands too short to run are not judged", kZero + "FILERENAME C:\\ A\nREGKILLVALUE HKEY_USERS \"\"\n",
     {"3:error:FILERENAME reads 3 arguments", "4:error:REGKILLVALUE reads 3 arguments"}},
    {"misspelt keyword", kZero + "FILEKILFOLDER @A\\Tavik\nregkilkey HKEY_USERS X\\Y\n",
     {"3:error:unknown keyword 'FILEKILFOLDER': the command does nothing; did you mean 'FILEKILLFOLDER'?",
      "4:error:is taken by the registry commands after it; did you mean 'REGKILLKEY'?"}},
    {"misspelt shared section", kZero + "SC SC_Sharde\nSC SC_Elsewhere\n-SC_Shared\nUNREG @A\\X.DLL\n",
     {"3:error:no section is called 'SC_SHARDE' (letter case aside); did you mean 'SC_Shared'?",
      "4:error:no section is called 'SC_ELSEWHERE' (letter case aside)",
      "5:warning:shared section 'SC_Shared' is named by no product's SC command"}},
};

TEST(CleanscriptGuardCheck, EachScriptGetsTheGuardsFindings) {
    for (const GuardCase& c : kCases) {
        const CheckResult result = CheckScript(c.script);
        std::ostringstream all;
        for (const Diagnostic& d : result.diagnostics) all << "\n  " << Format(d);
        // The sizes must agree before the loop below indexes both lists. A mismatch ends the whole
        // test, so later cases do not run; all the findings are printed to show which one is extra
        // or absent.
        ASSERT_EQ(result.diagnostics.size(), c.expected.size()) << c.name << all.str();
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_TRUE(Matches(c.expected[i], Format(result.diagnostics[i])))
                << c.name << ": expected " << c.expected[i] << all.str();
        }
        // The error total is derived from the expected texts, so warnings must not be counted in
        // it: the misspelt shared section case expects three findings but a total of 2.
        const auto errors = std::count_if(c.expected.begin(), c.expected.end(), [](const std::string& e) {
            return e.find(":error:") != std::string::npos;
        });
        EXPECT_EQ(result.errors, errors) << c.name;
    }
}

// REGKILL is the closest call: it has seven letters, a third of which is 2 rounded down, and
// REGKILLKEY is 3 edits away.
TEST(CleanscriptGuardCheck, NoSuggestionForANameFarFromEveryKeyword) {
    for (const char* keyword : {"X", "BOGUS", "REGKILL", "DELETE"}) {
        const CheckResult result = CheckScript(kZero + std::string(keyword) + " A\n");
        // Exactly one finding, the unknown keyword itself, so the search for a suggestion looks at
        // the right message.
        ASSERT_EQ(result.diagnostics.size(), 1u) << keyword;
        EXPECT_EQ(result.diagnostics[0].text.find("did you mean"), std::string::npos) << Format(result.diagnostics[0]);
    }
}

// Letter case costs nothing, and two swapped neighbours cost 2 edits, not 1: AB to BA is 2, and so
// is SC_SHARDE to SC_Shared.
TEST(NearestName, EditDistance) {
    const struct {
        const char* a;
        const char* b;
        std::size_t distance;
    } cases[] = {{"", "", 0}, {"", "ABC", 3}, {"kitten", "sitting", 3}, {"abc", "ABC", 0},
                 {"FILEKILFOLDER", "FILEKILLFOLDER", 1}, {"SC_SHARDE", "SC_Shared", 2}, {"AB", "BA", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
        // The distance must not depend on which name is given first.
        EXPECT_EQ(EditDistance(c.b, c.a), c.distance) << c.b << " " << c.a;
    }
}

// The limit grows with the typed name: GETVERSOIN has ten letters and is 2 edits from GETVERSION,
// so it gets a suggestion, while S is a single edit from SC and gets none. Among several near
// names the closest wins: REGKILLKEYEE is 1 edit from REGKILLKEYE and 2 from REGKILLKEY.
TEST(NearestName, ClosestWithinAThirdOfTheLength) {
    std::vector<std::string> keywords;
    // The candidates come from the real command table, so a keyword added there takes part here
    // and may become the nearest one for a row.
    for (std::size_t i = 0; i < kCommandFactsCount; ++i) keywords.push_back(kCommandFacts[i].keyword);
    const struct {
        const char* typed;
        // Empty when nothing may be suggested, which includes a name that is already right: SC and
        // FILEKILLFOLDER are keywords themselves. The lower-case row, filekillfolders, is one edit
        // from both FILEKILLFOLDER and FILEKILLFOLDERE, and the first of these must be given.
        const char* meant;
    } cases[] = {{"FILEKILFOLDER", "FILEKILLFOLDER"}, {"filekillfolders", "FILEKILLFOLDER"},
                 {"REGKILLKEYEE", "REGKILLKEYE"},      {"UNREGG", "UNREG"},
                 {"GETVERSOIN", "GETVERSION"},         {"SC", ""},
                 {"S", ""},                            {"REGKILL", ""},
                 {"UNINSTAL", "UNINSTALL"},            {"FILEKILLFOLDER", ""}};
    for (const auto& c : cases) EXPECT_EQ(NearestName(c.typed, keywords), c.meant) << c.typed;
}

}  // namespace
}  // namespace ovrin::cleanscript
