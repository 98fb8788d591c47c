// draft on the family's folders and keys: on a machine with no product of
// the family the installation makes them, yet they are every product's, so
// the draft names only the product's own folder and key for removal and
// the family's with the commands that take them once they are empty; on a
// machine with another product the draft is exact. What the draft cannot
// tell for the product's is a note. The tool's protected folders, as the
// snapshot lists them, are never drafted.
#include <gtest/gtest.h>

#include "tests/native/DraftMachine.h"

namespace ovrin::cleanscript {
namespace {

using test::DraftCase;
using test::Machine;
using test::Product;
using test::Sz;
using test::kAppPaths;

// Checks drafted sections for folders and keys that products of one family share. Pakrit and
// Sondrel write an installation into a Machine, kCases pairs such writers with options and
// expected text, and the test hands the rows to ExpectDraft. That builds two fresh machines, runs
// the row's before function on one and its install function on the other, and drafts from the two
// snapshots. What should count as already there must therefore be made by both functions, as the
// row with Pakrit does.
const std::string kOvrin = "C:\\Program Files\\Ovrin";
const std::string kMenu = "C:\\WINDOWS\\Start Menu\\Programs\\Ovrin";
const std::string kMachineKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin";
const std::string kUserKey = "HKEY_CURRENT_USER\\Software\\Ovrin";

// Another product of the family, as its installer leaves the machine.
void Pakrit(Machine& m) {
    // Folder and Key append without looking for the same path, so Pakrit has to run before
    // Sondrel, which does look. In the other order C:\Program Files\Ovrin would be listed twice.
    m.Folder(kOvrin).Folder(kOvrin + "\\Pakrit").File(kOvrin + "\\Pakrit\\Pakrit.exe");
    m.Folder(kOvrin + "\\Shared").File(kOvrin + "\\Shared\\Codec.dll");
    m.Folder(kMenu).Folder(kMenu + "\\Pakrit").File(kMenu + "\\Pakrit\\Pakrit.lnk");
    m.Key(kMachineKey).Key(kMachineKey + "\\Pakrit").Key(kMachineKey + "\\Shared");
    // This value and the App Paths entry below sit at the two places that Machine's constructor
    // lists in candidateSources; a change of key or value name has to be made in both.
    m.Value(kMachineKey + "\\Shared", "OutputPath", 1, Sz(kOvrin + "\\Shared"));
    m.Key(kUserKey).Key(kUserKey + "\\Pakrit");
    m.Key("HKEY_LOCAL_MACHINE\\" + kAppPaths + "\\Pakrit.EXE")
        .Value("HKEY_LOCAL_MACHINE\\" + kAppPaths + "\\Pakrit.EXE", "", 1, Sz(kOvrin + "\\Pakrit\\Pakrit.exe"));
    // The snapshot itself names the install folder here, so the row with Pakrit gives no
    // installFolder option and still expects @A\Sondrel for C:\Program Files\Ovrin\Sondrel.
    m.s.installFolder = kOvrin;
}

// Sondrel as an installer leaves it: its folder, Start-menu folder and
// keys, each in the family's, made where missing.
void Sondrel(Machine& m) {
    for (const std::string& folder : {kOvrin, kMenu}) {
        // On a bare machine the family's folder is made here and is new in the after snapshot, so
        // a FILEKILLFOLDERE is expected for it. After Pakrit it stands in both snapshots and gets
        // no command.
        if (!m.Has(folder)) m.Folder(folder);
        m.Folder(folder + "\\Sondrel");
    }
    m.File(kOvrin + "\\Sondrel\\Sondrel.exe").File(kMenu + "\\Sondrel\\Sondrel.lnk");
    for (const std::string& key : {kMachineKey, kUserKey}) {
        if (!m.HasKey(key)) m.Key(key);
        // The explicit length 4 keeps the two zero bytes, at which a plain literal would end. The
        // bytes are a registry DWORD, low byte first: 0x00000409.
        m.Key(key + "\\Sondrel").Value(key + "\\Sondrel", "Language", 4, std::string("\x09\x04\0\0", 4));
    }
}

// Leaves the before machine as the constructor made it, so whatever the install function adds is
// new.
void Bare(Machine&) {}

// Sets the install folder as an option for rows whose snapshots do not name one; rows whose
// machine sets s.installFolder leave the argument out.
DraftOptions Shared(const char* product, const char* shared, const std::string& installFolder = "") {
    DraftOptions options = Product(product, shared);
    options.installFolder = installFolder;
    return options;
}

// Expected lines are matched as beginnings of lines, unwanted texts anywhere in the section. A
// line break in an unwanted text therefore pins it: "\nREGKILLKEYE" forbids the command but lets
// "# shared: REGKILLKEYE" pass, and a closing "\n" forbids the line that ends there, not a longer
// path. The rows use kOvrin while they are built, so it must stay defined above them.
const DraftCase kCases[] = {
    {"a bare machine: the product's own, and the family's in the shared section",
     Sondrel,
     Shared("Sondrel", "SC_Ovrin Family", kOvrin),
     {"-Sondrel", "FILEKILLFOLDER \"@A\\Sondrel\"", "FILEKILLFOLDER \"@C\\Ovrin\\Sondrel\"",
      "REGKILLKEY HKEY_CURRENT_USER \"Software\\Ovrin\\Sondrel\"",
      "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\\Sondrel\"", "SC \"SC_Ovrin Family\"", "-SC_Ovrin Family",
      "FILEKILLFOLDERE \"@C\\Ovrin\"", "FILEKILLFOLDERE \"@A\"", "REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\"",
      "REGKILLKEYE HKEY_CURRENT_USER \"Software\\Ovrin\""},
     {"FILEKILLFOLDER \"@A\"\n", "FILEKILLFOLDER \"@C\\Ovrin\"\n", "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\"\n",
      "REGKILLKEY HKEY_CURRENT_USER \"Software\\Ovrin\"\n", "REGKILLVALUE", "# unsure", "# shared"},
     Bare},
    {"a bare machine without --shared: the family's are notes",
     Sondrel,
     Shared("Sondrel", "", kOvrin),
     {"FILEKILLFOLDER \"@A\\Sondrel\"", "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\\Sondrel\"",
      "# shared: FILEKILLFOLDERE \"@A\"", "# shared: FILEKILLFOLDERE \"@C\\Ovrin\"",
      "# shared: REGKILLKEYE HKEY_CURRENT_USER \"Software\\Ovrin\"",
      "# shared: REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\""},
     {"\nSC ", "\nFILEKILLFOLDERE", "\nREGKILLKEYE", "FILEKILLFOLDER \"@A\"\n"},
     Bare},
    {"a machine with another product of the family: exact, nothing shared",
     [](Machine& m) {
         // Repeats what the row's before function does, since that one changes the other machine
         // only. Without it Pakrit would seem to have been removed by the installation.
         Pakrit(m);
         Sondrel(m);
     },
     Shared("Sondrel", "SC_Ovrin Family"),
     {"-Sondrel", "FILEKILLFOLDER \"@A\\Sondrel\"", "FILEKILLFOLDER \"@C\\Ovrin\\Sondrel\"",
      "REGKILLKEY HKEY_CURRENT_USER \"Software\\Ovrin\\Sondrel\"",
      "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\\Sondrel\""},
     {"SC ", "KILLFOLDERE", "KILLKEYE", "# ", "Pakrit"},
     Pakrit},
    {"the Shared folder and key the shared key names go with the family's parents; nothing of them is drafted",
     [](Machine& m) {
         Sondrel(m);
         m.Folder(kOvrin + "\\Shared").File(kOvrin + "\\Shared\\Codec.dll");
         // OutputPath points into the family's folder. The notes print folder and key without
         // quotes, so the unwanted texts that end in a quote catch commands alone.
         m.Key(kMachineKey + "\\Shared").Value(kMachineKey + "\\Shared", "OutputPath", 1, Sz(kOvrin + "\\Shared"));
         m.s.installFolder = kOvrin;
     },
     Shared("Sondrel", "SC_Ovrin Family"),
     {"FILEKILLFOLDER \"@A\\Sondrel\"", "SC \"SC_Ovrin Family\"",
      "# shared: folder C:\\Program Files\\Ovrin\\Shared goes with FILEKILLFOLDERE",
      "# shared: key HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Shared goes with REGKILLKEYE",
      "FILEKILLFOLDERE \"@A\"", "REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\""},
     {"Codec.dll\"", "OutputPath\n", "\"@A\\Shared\"", "SOFTWARE\\Ovrin\\Shared\"", "Pakrit\""},
     Bare},
    {"a family's folder with one new subfolder not named like the product: that one is the product's",
     [](Machine& m) { m.Folder(kOvrin).Folder(kOvrin + "\\SND").File(kOvrin + "\\SND\\snd.exe"); },
     Shared("Sondrel", "SC_Ovrin Family", kOvrin),
     {"FILEKILLFOLDER \"@A\\SND\"", "SC \"SC_Ovrin Family\"", "FILEKILLFOLDERE \"@A\""},
     {"# unsure"},
     Bare},
    {"beside the product's folder, a new one that names no product is a note",
     [](Machine& m) {
         // With a folder named Sondrel present, Extras is not taken for the product's, unlike SND
         // in the row above, which is the single new subfolder.
         Sondrel(m);
         m.Folder(kOvrin + "\\Extras").File(kOvrin + "\\Extras\\x.txt");
         m.Key(kMachineKey + "\\Extras");
     },
     Shared("Sondrel", "SC_Ovrin Family", kOvrin),
     {"FILEKILLFOLDER \"@A\\Sondrel\"",
      "# unsure: folder C:\\Program Files\\Ovrin\\Extras with what is in it: the draft cannot tell which product's it is",
      "# unsure: key HKEY_LOCAL_MACHINE\\SOFTWARE\\Ovrin\\Extras with what is in it"},
     {"Extras\"", "x.txt"},
     Bare},
    {"a new vendor's folder or key with several new ones and no product's name: notes, no command",
     [](Machine& m) {
         // One and Two are both new and neither is named like the product, so nothing decides
         // between them. The note names Acme alone: the unwanted "Acme\" would catch a line about
         // either subfolder.
         m.Folder("C:\\Program Files\\Acme").Folder("C:\\Program Files\\Acme\\One").Folder("C:\\Program Files\\Acme\\Two");
         m.Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme").Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\One");
         m.Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Two");
         // Also a new key with two new subkeys that do not name the product, yet a class key is
         // expected to go whole and without a note.
         const std::string clsid = "HKEY_CLASSES_ROOT\\CLSID\\{CCCCCCCC-2222-3333-4444-555555555555}";
         m.Key(clsid).Key(clsid + "\\ProgID").Key(clsid + "\\VersionIndependentProgID");
     },
     Shared("Sondrel", "SC_Ovrin Family"),
     {"REGKILLKEY HKEY_CLASSES_ROOT \"CLSID\\{CCCCCCCC-2222-3333-4444-555555555555}\"",
      "# unsure: folder C:\\Program Files\\Acme with what is in it",
      "# unsure: key HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme with what is in it"},
     {"Acme\"", "Acme\\", "SC "},
     Bare},
    {"any new folder or key that holds the product's own is a parent",
     [](Machine& m) {
         // "Sondrel 2" is more than the product's name and still counts as its folder. No install
         // folder is set, so the expected paths are written out instead of beginning with @A.
         m.Folder("C:\\Program Files\\Acme").Folder("C:\\Program Files\\Acme\\Sondrel 2");
         // Data and Help go with the folder above them; the unwanted "Sondrel 2\" would catch a
         // command of their own.
         m.Folder("C:\\Program Files\\Acme\\Sondrel 2\\Data").Folder("C:\\Program Files\\Acme\\Sondrel 2\\Help");
         m.Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme").Key("HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme\\Sondrel");
     },
     Shared("Sondrel", "SC_Ovrin Family"),
     {"FILEKILLFOLDER \"C:\\Program Files\\Acme\\Sondrel 2\"", "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Acme\\Sondrel\"",
      "SC \"SC_Ovrin Family\"", "FILEKILLFOLDERE \"C:\\Program Files\\Acme\"",
      "REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Acme\""},
     {"FILEKILLFOLDER \"C:\\Program Files\\Acme\"\n", "Sondrel 2\\", "# unsure"},
     Bare},
    {"the family's parents go deepest first, after what is in them",
     [](Machine& m) {
         m.Folder(kOvrin).Folder(kOvrin + "\\Tools").Folder(kOvrin + "\\Tools\\Sondrel");
         // The file lies beside the product's folder, so it needs its own FILEKILLFILE. Left
         // there, it would keep Tools from being empty, and Tools in turn would keep @A.
         m.File(kOvrin + "\\Tools\\readme.txt");
     },
     Shared("Sondrel", "SC_Ovrin Family", kOvrin),
     {"FILEKILLFOLDER \"@A\\Tools\\Sondrel\"", "FILEKILLFILE \"@A\\Tools\" readme.txt", "SC \"SC_Ovrin Family\"",
      "-SC_Ovrin Family", "FILEKILLFOLDERE \"@A\\Tools\"", "FILEKILLFOLDERE \"@A\""},
     {"# unsure"},
     Bare},
    {"a value in a key the family shares is a note",
     [](Machine& m) {
         Sondrel(m);
         // The key itself is new, but it is the family's. The REGKILLVALUE may therefore appear
         // behind "# shared:" and not at the start of a line.
         m.Value(kMachineKey, "Version", 1, Sz("2.0"));
     },
     Shared("Sondrel", "SC_Ovrin Family", kOvrin),
     {"# shared: a value in a key the family shares, for every product: "
      "REGKILLVALUE HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\" Version"},
     {"\nREGKILLVALUE"},
     Bare},
    {"a snapshot of an older cleanscript: notes say what the draft cannot know, the product's own still goes",
     [](Machine& m) {
         Sondrel(m);
         // Both lists are emptied in the after snapshot alone; the before machine keeps them, and
         // the notes speak of AFTER.
         m.s.protectedFolders.clear();
         m.s.candidateSources.clear();
     },
     Shared("Sondrel", "SC_Ovrin Family", kOvrin),
     {"FILEKILLFOLDER \"@A\\Sondrel\"", "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\\Sondrel\"",
      "# unsure: AFTER lists none of the folders the tool protects (an older cleanscript took it)",
      "# unsure: AFTER does not say where the tool reads the install-folder candidates",
      "FILEKILLFOLDERE \"@A\"", "REGKILLKEYE HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\""},
     {"FILEKILLFOLDER \"@A\"\n", "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\"\n"},
     Bare},
    {"a folder the tool protects, as the snapshot lists it, stays; what is in it goes",
     [](Machine& m) {
         // Replaces the constructor's list. The entry is in upper case and the folders below are
         // not, so the row also needs a comparison that ignores case.
         m.s.protectedFolders = {"C:\\WINDOWS\\SHELLNEW\\TEMPLATES"};
         m.Folder("C:\\WINDOWS\\ShellNew").Folder("C:\\WINDOWS\\ShellNew\\Templates");
         // Its folder is protected and cannot go whole, so the file is expected to be removed by
         // name.
         m.File("C:\\WINDOWS\\ShellNew\\Templates\\Sondrel.dot");
         // C:\WINDOWS\Installer is not in the list set above and is still expected to stay, while
         // the product's folder in it goes.
         m.Folder("C:\\WINDOWS\\Installer").Folder("C:\\WINDOWS\\Installer\\Sondrel");
     },
     Shared("Sondrel", "SC_Ovrin Family"),
     {"FILEKILLFOLDER \"@W\\Installer\\Sondrel\"", "FILEKILLFILE \"@W\\ShellNew\\Templates\" Sondrel.dot",
      "# stays: folder C:\\WINDOWS\\Installer, which is or holds a folder the tool protects",
      "# stays: folder C:\\WINDOWS\\ShellNew, which is or holds a folder the tool protects",
      "# stays: folder C:\\WINDOWS\\ShellNew\\Templates, which is or holds a folder the tool protects"},
     {"FILEKILLFOLDER \"@W\\Installer\"\n", "FILEKILLFOLDER \"@W\\ShellNew", "FILEKILLFOLDERE"},
     Bare},
};

// Every program reads, and holds neither a version nor a removal entry.
bool ReadNoImage(const std::string&, std::string& bytes) {
    // The path is ignored and no disk is read, so the programs named in the rows need not exist.
    bytes = "MZ";
    return true;
}

TEST(DraftFamily, TheFamilysFoldersAndKeysAreSharedNeverTaken) {
    // Rows share no machine, and the checks in ExpectDraft do not abort, so one failing row leaves
    // the later ones to run.
    for (const DraftCase& row : kCases) test::ExpectDraft(row, ReadNoImage);
}

}  // namespace
}  // namespace ovrin::cleanscript
