// draft: a table of installations, each a change to one machine's
// snapshot, with the lines its section must hold, in order, and lines it
// must not hold. Every drafted section, put behind a first section, must
// pass check without an error or a warning.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "tests/native/DraftMachine.h"
#include "tests/native/PeImageBytes.h"
#include "tools/cleanscript/Commands.h"
#include "tools/cleanscript/DraftSection.h"
#include "tools/cleanscript/ScriptCheck.h"

namespace ovrin::cleanscript {
namespace {

using test::DraftCase;
using test::Machine;
using test::Multi;
using test::Product;
using test::Sz;
using test::kCdrom;
using test::kClass;
using test::kRun;

const std::map<std::string, std::string> kFiles = {
    {"C:\\Program Files\\Ovrin\\Tavik\\Tavik.exe", ovrin::test::PeImageBytes({}, {16})},
    {"C:\\Program Files\\Ovrin\\Tavik\\Helper.exe", ovrin::test::PeImageBytes({}, {16})},
    {"C:\\Program Files\\Ovrin\\Tavik\\Setup.exe", ovrin::test::PeImageBytes({}, {3})},
    {"C:\\Program Files\\Ovrin\\Pakrit\\PakDrv.dll", ovrin::test::PeImageBytes({"RemoveDevice"}, {})},
    {"C:\\Program Files\\Ovrin\\Pakrit\\Other.dll", ovrin::test::PeImageBytes({"AddDevice"}, {})},
};

// Stands in for reading a file from disk. The lookup is an exact match, letter case included, so a
// path in a row must be spelled as its key in kFiles.
bool ReadFixture(const std::string& path, std::string& bytes) {
    const auto found = kFiles.find(path);
    // A path without fixture bytes counts as unreadable and leaves bytes untouched. Media.dll in
    // the Pakrit row takes this way and ends as a "cannot read" note.
    if (found == kFiles.end()) return false;
    bytes = found->second;
    return true;
}

void InstallTavikFolder(Machine& m) {
    m.Folder("C:\\Program Files\\Ovrin").Folder("C:\\Program Files\\Ovrin\\Tavik");
    m.File("C:\\Program Files\\Ovrin\\Tavik\\Tavik.exe").File("C:\\Program Files\\Ovrin\\Tavik\\Readme.txt");
    // @A becomes the family's folder, one level above the product's, so the product's folder is
    // drafted as "@A\Tavik" and the family's own only as a note.
    m.s.installFolder = "C:\\Program Files\\Ovrin";
}

// Registers an in-process COM server the way an installer does: the CLSID key, its InprocServer32
// subkey and the file that subkey names. The file is added as new too, so a row about a server
// that was there before must build its keys by hand.
void ComServer(Machine& m, const std::string& clsid, const std::string& file) {
    const std::string key = "HKEY_CLASSES_ROOT\\CLSID\\" + clsid;
    // The empty value name is the key's default value, where Windows looks for the server's path;
    // type 1 is REG_SZ.
    m.Key(key).Key(key + "\\InprocServer32").Value(key + "\\InprocServer32", "", 1, Sz(file));
    m.File(file);
}

const DraftCase kCases[] = {
    {"the product's folder goes whole, under @A; the new install folder is the family's, a note",
     InstallTavikFolder,
     Product("Tavik"),
     {"-Tavik", "GETVERSION \"@A\\Tavik\\Tavik.exe\"", "FILEKILLFOLDER \"@A\\Tavik\"",
      "# shared: FILEKILLFOLDERE \"@A\""},
     {"FILEKILLFILE", "\nFILEKILLFOLDER \"@A\"\n"}},
    {"--install-folder stands for @A; the deepest folder's placeholder wins",
     [](Machine& m) {
         // This sets the snapshot's install folder to Ovrin, but the option names Ovrin\Tavik and
         // wins. @A is then the product's folder, and the family's folder above it has to be
         // written out in full.
         InstallTavikFolder(m);
         // The new folder lies under both @W (C:\WINDOWS) and @C (the Start Menu's Programs). The
         // deeper one is used, so the line reads "@C\Tavik", and the shortcut inside goes with the
         // folder.
         m.Folder("C:\\WINDOWS\\Start Menu\\Programs\\Tavik").File("C:\\WINDOWS\\Start Menu\\Programs\\Tavik\\T.lnk");
     },
     [] { DraftOptions o = Product("Tavik"); o.installFolder = "C:\\Program Files\\Ovrin\\Tavik"; return o; }(),
     {"GETVERSION \"@A\\Tavik.exe\"", "FILEKILLFOLDER \"@A\"", "FILEKILLFOLDER \"@C\\Tavik\"",
      "# shared: FILEKILLFOLDERE \"C:\\Program Files\\Ovrin\""},
     {"@W\\Start Menu", "FILEKILLFOLDER \"C:\\Program Files\\Ovrin\""}},
    {"a new file in a folder that was there: FILEKILLFILE, its name quoted where it holds a blank",
     [](Machine& m) { m.File("C:\\WINDOWS\\Tavik.ini").File("C:\\WINDOWS\\Tavik Settings.ini"); },
     Product("Tavik"),
     {"FILEKILLFILE \"@W\" \"Tavik Settings.ini\"", "FILEKILLFILE \"@W\" Tavik.ini"},
     {}},
    {"an @ in a path is doubled where the tool expands it; a command check would warn of is a note",
     [](Machine& m) { m.Folder("C:\\Program Files\\T@vik").File("C:\\WINDOWS\\a@b.ini"); },
     Product("Tavik"),
     {"FILEKILLFOLDER \"C:\\Program Files\\T@@vik\"",
      "# unsure: check says '@B' is not a placeholder (@W, @A, @C, @@) and stays as written: "
      "FILEKILLFILE \"@W\" a@b.ini"},
     {"\nFILEKILLFILE"}},
    {"one of several programs with a version: the product's own",
     [](Machine& m) {
         InstallTavikFolder(m);
         // Two candidates remain, since Setup.exe has no version resource. Tavik.exe is chosen
         // because its name is the product's.
         m.File("C:\\Program Files\\Ovrin\\Tavik\\Helper.exe").File("C:\\Program Files\\Ovrin\\Tavik\\Setup.exe");
     },
     Product("Tavik"),
     {"GETVERSION \"@A\\Tavik\\Tavik.exe\""},
     {"Helper.exe\"", "Setup.exe\""}},
    {"several programs with a version, none the product's: noted",
     [](Machine& m) {
         m.Folder("C:\\Program Files\\Ovrin").Folder("C:\\Program Files\\Ovrin\\Tavik");
         // Neither name matches the product Burner, so the draft makes no choice. The note lists
         // both programs by path, Helper.exe first, although it is added last. The note also
         // contains the word GETVERSION, so the forbidden text includes the opening quote of a
         // real command.
         m.File("C:\\Program Files\\Ovrin\\Tavik\\Tavik.exe").File("C:\\Program Files\\Ovrin\\Tavik\\Helper.exe");
     },
     Product("Burner"),
     {"# unsure: several new programs hold a version, GETVERSION reads one: "
      "C:\\Program Files\\Ovrin\\Tavik\\Helper.exe, C:\\Program Files\\Ovrin\\Tavik\\Tavik.exe"},
     {"GETVERSION \""}},
    {"components go before the folder that holds them, in the advised order",
     [](Machine& m) {
         m.Folder("C:\\Program Files\\Ovrin").Folder("C:\\Program Files\\Ovrin\\Pakrit");
         // Both libraries are new and readable, but only PakDrv.dll exports RemoveDevice.
         // Other.dll gets no UNINSTALL and simply goes with the folder.
         m.File("C:\\Program Files\\Ovrin\\Pakrit\\PakDrv.dll").File("C:\\Program Files\\Ovrin\\Pakrit\\Other.dll");
         // The server lies in the folder that will be removed, so its UNREG has to come before
         // FILEKILLFOLDER, while the file still exists.
         ComServer(m, "{11111111-2222-3333-4444-555555555555}", "C:\\Program Files\\Ovrin\\Pakrit\\Media.dll");
         // REGKILLDRIVER finds device subkeys by their DriverDesc, not by their number. 0001 and
         // 0002 differ only in letter case, so one line in the first spelling covers both, and
         // "0001" must not turn up anywhere in the section.
         m.Key(kCdrom + "\\0001").Value(kCdrom + "\\0001", "DriverDesc", 1, Sz("Pakrit Virtual Drive"));
         // A key below a device subkey goes with it and must not get a line of its own.
         m.Key(kCdrom + "\\0001\\Settings");
         m.Key(kCdrom + "\\0002").Value(kCdrom + "\\0002", "DriverDesc", 1, Sz("PAKRIT VIRTUAL DRIVE"));
         m.Value(kRun, "PakritTray", 1, Sz("C:\\Program Files\\Ovrin\\Pakrit\\Tray.exe"));
         // Type 7 is REG_MULTI_SZ. The list held imapi before, so only the added PakFlt is taken
         // out; removing the whole value would take the older filter with it.
         m.Value(kCdrom, "UpperFilters", 7, Multi({"imapi", "PakFlt"}));
         // Both keys are new, yet only the product's is removed outright. The family's key above
         // it becomes a REGKILLKEYE note, since other products may use it.
         m.Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin").Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Pakrit");
         m.s.installFolder = "C:\\Program Files\\Ovrin";
     },
     Product("Pakrit"),
     {"UNREG \"@A\\Pakrit\\Media.dll\"", "UNINSTALL \"@A\\Pakrit\\PakDrv.dll\"",
      "REGKILLDRIVER HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Class\\"
      "{4D36E965-E325-11CE-BFC1-08002BE10318}\" DriverDesc \"Pakrit Virtual Drive\"",
      "FILEKILLFOLDER \"@A\\Pakrit\"", "REGKILLKEY HKEY_CLASSES_ROOT \"CLSID\\{11111111-2222-3333-4444-555555555555}\"",
      "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\\Pakrit\"",
      "REGKILLVALUE HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\" PakritTray",
      "REGKILLMULTI HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Class\\"
      "{4D36E965-E325-11CE-BFC1-08002BE10318}\" UpperFilters PakFlt",
      "# unsure: cannot read C:\\Program Files\\Ovrin\\Pakrit\\Media.dll",
      "# shared: FILEKILLFOLDERE \"@A\"", "# shared: REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\""},
     {"UNINSTALL \"@A\\Pakrit\\Other.dll\"", "PAKRIT VIRTUAL DRIVE", "0001", "FILEKILLFILE",
      "\nFILEKILLFOLDER \"@A\"\n", "\nREGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\"\n"}},
    {"a value that changed, one that went, and a file written anew are noted, not undone",
     [](Machine& m) {
         // Four zero bytes of type 4 are DWORD 0; the value was 1 before. The length is given
         // because a literal of zero bytes would end at the first one.
         m.Value("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Cdrom", "Autorun", 4, std::string(4, '\0'));
         // Relies on the order of the base snapshot: its first value must be the CD-ROM class's
         // UpperFilters, and files[6] below must be win.ini. If the base machine changes, the
         // expected notes no longer match.
         m.s.values.erase(m.s.values.begin());
         m.s.files[6].size = 200;
         // The one change in this row that yields a live command; the three above it yield notes.
         m.File("C:\\WINDOWS\\Tavik.ini");
     },
     Product("Tavik"),
     {"FILEKILLFILE \"@W\" Tavik.ini",
      "# changed: value HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Cdrom\\Autorun: "
      "was DWORD 00000001, now DWORD 00000000",
      "# changed: file C:\\WINDOWS\\win.ini: 100 bytes, now 200 bytes, written anew",
      "# removed: value " + kCdrom + "\\UpperFilters: MULTI_SZ imapi"},
     {"REGSETVALUE", "REGKILLVALUE"}},
    {"a list that held nothing before is not emptied by REGKILLMULTI",
     [](Machine& m) {
         // An empty list has no string that REGKILLMULTI could name. The row demands no line at
         // all, only that the command appears nowhere, not even in a note.
         m.Value(kCdrom, "LowerFilters", 7, Multi({}));
         m.File("C:\\WINDOWS\\Tavik.ini");
     },
     Product("Tavik"),
     {},
     {"REGKILLMULTI"}},
    {"a new protected key stays; its values and the drivers' subkeys go one by one",
     [](Machine& m) {
         // A new key would normally go whole with one REGKILLKEY. Device class keys are protected,
         // so its contents are drafted piece by piece, the drivers first and then the values, and
         // a note says that the key stays.
         const std::string key = kClass + "\\{7A5C1E00-4F1D-4E2B-9C3A-0A71C0DE5CA1}";
         m.Key(key).Value(key, "Class", 1, Sz("Image")).Value(key, "", 1, Sz("Imaging devices"));
         m.Key(key + "\\0000").Value(key + "\\0000", "DriverDesc", 1, Sz("Tavik Scanner"));
         // Without a DriverDesc, REGKILLDRIVER has nothing to find this subkey by, so it is noted
         // as staying.
         m.Key(key + "\\0001").Value(key + "\\0001", "Other", 1, Sz("x"));
     },
     Product("Tavik"),
     {"REGKILLDRIVER HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Class\\"
      "{7A5C1E00-4F1D-4E2B-9C3A-0A71C0DE5CA1}\" DriverDesc \"Tavik Scanner\"",
      "REGKILLVALUE HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Class\\"
      "{7A5C1E00-4F1D-4E2B-9C3A-0A71C0DE5CA1}\" Class",
      "REGKILLVALUE HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Class\\"
      "{7A5C1E00-4F1D-4E2B-9C3A-0A71C0DE5CA1}\" \"\"",
      "# stays: key " + kClass + "\\{7A5C1E00-4F1D-4E2B-9C3A-0A71C0DE5CA1} (a protected registry key",
      "# stays: device subkey " + kClass + "\\{7A5C1E00-4F1D-4E2B-9C3A-0A71C0DE5CA1}\\0001 has no DriverDesc"},
     {"REGKILLKEY"}},
    {"the system's own device class key made anew stays with its values; the drivers' subkeys go",
     [](Machine& m) {
         // Differs from the row above only in the class: check refuses REGKILLVALUE on this one.
         // The same two values therefore become notes, and the driver's line is the only live
         // command.
         const std::string key = kClass + "\\{6BDD1FC6-810F-11D0-BEC7-08002BE2092F}";
         m.Key(key).Value(key, "Class", 1, Sz("Image")).Value(key, "", 1, Sz("Imaging devices"));
         m.Key(key + "\\0000").Value(key + "\\0000", "DriverDesc", 1, Sz("Tavik Scanner"));
     },
     Product("Tavik"),
     {"REGKILLDRIVER HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Class\\"
      "{6BDD1FC6-810F-11D0-BEC7-08002BE2092F}\" DriverDesc \"Tavik Scanner\"",
      "# unsure: check says REGKILLVALUE of 'CLASS' in",
      "# unsure: check says REGKILLVALUE of '' in"},
     {"REGKILLKEY"}},
    {"a driver whose DriverDesc an older device shares is left to the author",
     [](Machine& m) {
         // The description matches that of 0000, which was there before. REGKILLDRIVER goes by
         // that text and would remove the older device too, so no command is drafted. In the
         // Pakrit row both matches were new, and one line was right.
         m.Key(kCdrom + "\\0001").Value(kCdrom + "\\0001", "DriverDesc", 1, Sz("cd-rom drive"));
         m.File("C:\\WINDOWS\\Tavik.ini");
     },
     Product("Tavik"),
     {"# stays: device subkey " + kCdrom + "\\0001: REGKILLDRIVER on \"cd-rom drive\" would also remove " + kCdrom +
      "\\0000, which was there before"},
     {"\nREGKILLDRIVER", "REGKILLKEY"}},
    {"a server in the system folder looks shared: a comment, or a shared section with --shared",
     [](Machine& m) {
         // The system folder makes the server look shared, so its UNREG, file and key are all
         // drafted as comments. Without a name for a shared section there is no SC line either.
         ComServer(m, "{AAAAAAAA-2222-3333-4444-555555555555}", "C:\\WINDOWS\\SYSTEM32\\TavCodec.dll");
         m.File("C:\\WINDOWS\\Tavik.ini");
     },
     Product("Tavik"),
     {"FILEKILLFILE \"@W\" Tavik.ini", "# shared: UNREG \"@W\\SYSTEM32\\TavCodec.dll\"",
      "# shared: FILEKILLFILE \"@W\\SYSTEM32\" TavCodec.dll",
      "# shared: REGKILLKEY HKEY_CLASSES_ROOT \"CLSID\\{AAAAAAAA-2222-3333-4444-555555555555}\""},
     {"SC "}},
    {"--shared puts what looks shared into its own section",
     [](Machine& m) {
         // The same machine as in the row above. The second argument of Product names the shared
         // section, so the three comments become live commands there, and the product's section
         // reaches them through its SC line.
         ComServer(m, "{AAAAAAAA-2222-3333-4444-555555555555}", "C:\\WINDOWS\\SYSTEM32\\TavCodec.dll");
         m.File("C:\\WINDOWS\\Tavik.ini");
     },
     Product("Tavik", "SC_Tavik Codecs"),
     {"-Tavik", "FILEKILLFILE \"@W\" Tavik.ini", "SC \"SC_Tavik Codecs\"", "-SC_Tavik Codecs",
      "UNREG \"@W\\SYSTEM32\\TavCodec.dll\"", "FILEKILLFILE \"@W\\SYSTEM32\" TavCodec.dll",
      "REGKILLKEY HKEY_CLASSES_ROOT \"CLSID\\{AAAAAAAA-2222-3333-4444-555555555555}\""},
     {"# shared:"}},
    {"--shared whose every command check refuses opens no section: the SC line and the header are notes",
     [](Machine& m) { m.File("C:\\WINDOWS\\SYSTEM32\\Tav:odec.dll").File("C:\\WINDOWS\\Tavik.ini"); },
     Product("Tavik", "SC_Tavik Codecs"),
     {"-Tavik", "FILEKILLFILE \"@W\" Tavik.ini",
      "# unsure: the section SC_Tavik Codecs holds no command the tool would carry out, so it is left out: SC",
      "# unsure: the section SC_Tavik Codecs holds no command the tool would carry out, so it is left out: -SC",
      "# unsure: check says FILEKILLFILE of 'TAV:ODEC.DLL' is refused"},
     {"\nSC ", "\n-SC_"}},
    {"a server that was there before is not unregistered",
     [](Machine& m) {
         // Built by hand, because ComServer would add the file as new. Here the key is new but
         // win.ini is not: the key goes, while the server itself gets only a note and the word
         // UNREG must not appear.
         const std::string key = "HKEY_CLASSES_ROOT\\CLSID\\{BBBBBBBB-2222-3333-4444-555555555555}";
         m.Key(key).Key(key + "\\InprocServer32").Value(key + "\\InprocServer32", "", 1, Sz("C:\\WINDOWS\\win.ini"));
     },
     Product("Tavik"),
     {"REGKILLKEY HKEY_CLASSES_ROOT \"CLSID\\{BBBBBBBB-2222-3333-4444-555555555555}\"",
      "# shared: the COM server C:\\WINDOWS\\win.ini of HKEY_CLASSES_ROOT\\CLSID\\{BBBBBBBB"},
     {"UNREG"}},
    {"keys: the topmost new ones, values in keys that were there, SOFTWARE\\Classes once",
     [](Machine& m) {
         // Only the topmost new key gets a line. Recent and its value File1 go with Tavik and must
         // not be named.
         m.Key("HKEY_CURRENT_USER\\Software\\Tavik").Key("HKEY_CURRENT_USER\\Software\\Tavik\\Recent");
         m.Value("HKEY_CURRENT_USER\\Software\\Tavik\\Recent", "File1", 1, Sz("x"));
         // The Run key was there before, so its new values go one by one. The nameless default
         // value is written as "".
         m.Value(kRun, "Tavik Tray", 1, Sz("t.exe")).Value(kRun, "", 1, Sz("default"));
         // HKEY_CLASSES_ROOT shows what lies in SOFTWARE\Classes, so the same key turns up twice
         // in a snapshot. One command through HKEY_CLASSES_ROOT is enough.
         m.Key("HKEY_CLASSES_ROOT\\.tvk").Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.tvk");
     },
     Product("Tavik"),
     {"REGKILLKEY HKEY_CLASSES_ROOT \".tvk\"", "REGKILLKEY HKEY_CURRENT_USER \"Software\\Tavik\"",
      "REGKILLVALUE HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\" \"Tavik Tray\"",
      "REGKILLVALUE HKEY_LOCAL_MACHINE \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\" \"\""},
     {"Software\\Tavik\\Recent", "SOFTWARE\\Classes\\.tvk", "File1"}},
    {"noise is left out, and shown with --keep-noise",
     [](Machine& m) {
         // Even with keepNoise these changes come out only as "# noise:" notes, so no REGKILLKEY
         // may follow from them.
         m.Key("HKEY_CURRENT_USER\\Software\\Wine").Key("HKEY_CURRENT_USER\\Software\\Wine\\Fonts");
         m.File("C:\\WINDOWS\\setupapi.log").File("C:\\WINDOWS\\Tavik.ini");
     },
     [] { DraftOptions o = Product("Tavik"); o.keepNoise = true; return o; }(),
     {"FILEKILLFILE \"@W\" Tavik.ini", "# noise: + C:\\WINDOWS\\setupapi.log (logs the system writes)",
      "# noise: + HKEY_CURRENT_USER\\Software\\Wine\\Fonts (Wine's own settings of the user)"},
     {"setupapi.log\"", "REGKILLKEY"}},
    {"what no token can hold, and what BEFORE never looked at, are noted",
     [](Machine& m) {
         // Quotes delimit a token and a line break ends the line, so neither name can be written
         // as a command. In the note the line break is shown as "?"; written as it is, it would
         // leave "break.ini" as a script line of its own.
         m.File("C:\\WINDOWS\\Tavik \"1\".ini").File("C:\\WINDOWS\\line\nbreak.ini");
         // The base snapshot has no D: drive to compare with, so the folder may be older than the
         // installation.
         m.Folder("D:\\Tavik");
         m.File("C:\\WINDOWS\\Tavik.ini");
     },
     Product("Tavik"),
     {"FILEKILLFILE \"@W\" Tavik.ini",
      "# unsure: no script token can hold a double quote or a control character: FILEKILLFILE @W line?break.ini",
      "# unsure: no script token can hold a double quote or a control character: FILEKILLFILE @W Tavik \"1\".ini",
      "# unsure: BEFORE did not look at D:\\Tavik, so it cannot tell whether it is new"},
     {"\nbreak.ini"}},
    {"what lies in a folder or key BEFORE could not read is not taken for new",
     [](Machine& m) {
         // Readable only after the installation. Letter.doc may have been there all along, so
         // drafting its removal could cost the user a file.
         m.Folder("C:\\Program Files\\Locked").File("C:\\Program Files\\Locked\\Letter.doc");
         m.Key("HKEY_CURRENT_USER\\Software\\Locked").Key("HKEY_CURRENT_USER\\Software\\Locked\\Inner");
         m.File("C:\\WINDOWS\\Tavik.ini");
     },
     Product("Tavik"),
     {"FILEKILLFILE \"@W\" Tavik.ini",
      "# unsure: BEFORE did not look at C:\\Program Files\\Locked\\Letter.doc",
      "# unsure: BEFORE did not look at HKEY_CURRENT_USER\\Software\\Locked\\Inner"},
     {"Letter.doc\n", "REGKILLKEY"},
     [](Machine& m) {
         m.Folder("C:\\Program Files\\Locked").Key("HKEY_CURRENT_USER\\Software\\Locked");
         // The folder and the key are known to BEFORE, but their contents are not. This list is
         // what tells "not there" from "not seen".
         m.s.unread = {"C:\\Program Files\\Locked", "HKEY_CURRENT_USER\\Software\\Locked"};
     }},
    {"a folder Windows keeps stays, even when the installation made it; what is in it goes",
     [](Machine& m) {
         // @C now stands for a folder this installation makes itself. It stays although it is new,
         // and so does All Users, which holds it; only Tavik below them is removed.
         m.s.programsFolder = "C:\\WINDOWS\\All Users\\Programs";
         m.Folder("C:\\WINDOWS\\All Users").Folder("C:\\WINDOWS\\All Users\\Programs");
         m.Folder("C:\\WINDOWS\\All Users\\Programs\\Tavik");
     },
     Product("Tavik"),
     {"FILEKILLFOLDER \"@C\\Tavik\"",
      "# stays: folder C:\\WINDOWS\\All Users, which is or holds a folder the tool protects",
      "# stays: folder C:\\WINDOWS\\All Users\\Programs, which is or holds a folder the tool protects"},
     {"FILEKILLFOLDER \"@C\"", "FILEKILLFOLDER \"@W\\All Users\""}},
};

// ReadFixture is passed in as the reader, so program bytes come from kFiles. A further case needs
// only a new row, plus an entry in kFiles if its programs are to be readable.
TEST(DraftSection, WritesWhatTheInstallationAddedInTheAdvisedOrder) {
    for (const DraftCase& row : kCases) test::ExpectDraft(row, ReadFixture);
}

}  // namespace
}  // namespace ovrin::cleanscript
