// The string table through LoadResourceString: every text in both
// languages, byte for byte in code page 1252, and the language rule.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "framework/StringTable.h"
#include "tests/wine/FileActionsFixture.h"

namespace ovrin {
namespace {

// One string id with the exact bytes expected for each language.
struct Text {
    unsigned int id;
    const char* english;
    const char* german;
};

const Text kTable[] = {
    {101, "Inf&o about Ovrin CleanupTool...", "Inf&os \xfc" "ber Ovrin CleanupTool..."},
    {102, "Select the install path:\n(e.g.\"C:\\Programme\\ovrin\")",
     "Geben sie den Ovrin Pfad an:\n(z.B.\"C:\\Programme\\ovrin\")"},
    {103,
     "The \"OvrinCleanTool.cfg\" file was not found.\nPlace they reliably that the file in the same "
     "folder are as \"OvrinCleanTool.exe\"",
     "Die \"OvrinCleanTool.cfg\" Datei wurde nicht gefunden.\nBitte gehen sie sicher das die Datei im "
     "gleichen Ordner wie die \"OvrinCleanTool.exe\" ist."},
    {105,
     "Cannot find the installation folder. Some files might remain on your harddrive.\nDo you wish to "
     "continue anyway?",
     "Der Installationsordner wurde nicht gefunden. Dadurch k\xf6nnen Dateien \xfc" "brig bleiben! \nWollen "
     "sie dennoch fortfahren?"},
    {107, "CleanUp process complete successfull.\nPlease Restart!",
     "CleanUp erfolgreich abgeschlossen.\nBitte Neustarten!"},
    {108, "Ovrin Cleanup Tool Version 1.1.1.0", "Ovrin Cleanup Tool Version 1.1.1.0"},
    {109, "The selected path is invalid!", "Der gew\xe4hlte Pfad ist ung\xfcltig!"},
    {110, "The following file cannot be deleted:", "Die folgende Datei kann nicht gel\xf6scht werden:"},
    {111, "Close all programs they access on the file and press \"Retry\"",
     "Bitte schlie\xdf" "en sie alle Programme die auf die Datei zugreifen und dr\xfc" "cken sie "
     "\"Wiederholen\"."},
    {112, "Do you want to remove the following programs really?\n",
     "M\xf6" "chten Sie die folgenden Programme wirklich entfernen?\n"},
    {113, "The CleanUp process could not be started.\nPlease close other programs and try again.",
     "Der CleanUp-Vorgang konnte nicht gestartet werden.\nBitte schlie\xdf" "en Sie andere Programme "
     "und versuchen Sie es erneut."},
    {140,
     "The Ovrin Cleanup Tool is removing programs. Ending the session now would leave them half removed.",
     "Das Ovrin Cleanup Tool entfernt gerade Programme. Wird die Sitzung jetzt beendet, bleiben sie halb "
     "entfernt."},
    {116, "The log file cannot be written:", "Die Protokolldatei kann nicht geschrieben werden:"},
    {117, "Another CleanUp process is running on this computer.\nPlease wait until it has ended and try again.",
     "Auf diesem Computer l\xe4uft bereits ein CleanUp-Vorgang.\nBitte warten Sie, bis er beendet ist, und "
     "versuchen Sie es erneut."},
    {104,
     "The \"OvrinCleanTool.cfg\" file cannot be read.\nPlease close the program that holds it open, or make sure "
     "that you may read it, and try again.",
     "Die \"OvrinCleanTool.cfg\" Datei kann nicht gelesen werden.\nBitte schlie\xdf" "en Sie das Programm, das "
     "sie ge\xf6" "ffnet h\xe4lt, oder stellen Sie sicher, dass Sie sie lesen d\xfcrfen, und versuchen Sie es "
     "erneut."},
    {118,
     "The CleanUp process cannot make sure that it is the only one on this computer, so it does not start.\n"
     "Another program holds the name \"OvrinCleanTool.Run\"; an administrator can find it with Sysinternals "
     "Handle or Process Explorer.",
     "Der CleanUp-Vorgang kann nicht sicherstellen, dass er der einzige auf diesem Computer ist, und startet "
     "daher nicht.\nEin anderes Programm belegt den Namen \"OvrinCleanTool.Run\"; ein Administrator findet es "
     "mit Sysinternals Handle oder Process Explorer."},
    {119,
     "The installation folder given on the command line does not exist:\n%s\nThe registry names this "
     "installation folder:\n%s\nNothing was changed. Start the CleanupTool again with that folder, or without "
     "/installfolder.",
     "Der in der Befehlszeile angegebene Installationsordner existiert nicht:\n%s\nDie Registrierung nennt "
     "diesen Installationsordner:\n%s\nEs wurde nichts ge\xe4ndert. Starten Sie das CleanupTool erneut mit "
     "diesem Ordner oder ohne /installfolder."},
    {130, "It is not the full plain path of a file.", "Es ist nicht der vollst\xe4ndige, einfache Pfad einer Datei."},
    {131, "A link or junction lies on its way, or the file is a link.",
     "Auf dem Weg liegt eine Verkn\xfcpfung oder ein Verbindungspunkt, oder die Datei ist selbst eine "
     "Verkn\xfcpfung."},
    {132, "It is a folder.", "Es ist ein Ordner."},
    {133, "The file has other names (a hard link): writing it would change another file.",
     "Die Datei hat weitere Namen (ein fester Link): sie zu schreiben w\xfcrde eine andere Datei \xe4ndern."},
    {134, "It is the cleanup script.", "Es ist das Bereinigungsskript."},
    {136, "It is a file of Windows itself.", "Es ist eine Datei von Windows selbst."},
    {135, "The system does not open it (error %d).", "Das System \xf6" "ffnet sie nicht (Fehler %d)."},
    {150,
     "The cleanup script offers no product of this name:\n%s\nIts products are:\n%s\nNothing was changed. Start "
     "the CleanupTool again with one of these names after /product.",
     "Das Bereinigungsskript bietet kein Produkt dieses Namens an:\n%s\nSeine Produkte sind:\n%s\nEs wurde nichts "
     "ge\xe4ndert. Starten Sie das CleanupTool erneut mit einem dieser Namen nach /product."},
    {160, "The undo file cannot be written:",
     "Die Datei zum R\xfc" "ckg\xe4ngigmachen kann nicht geschrieben werden:"},
    {161, "It is the log file.", "Es ist die Protokolldatei."},
    {162, "It holds something other than registry entries (it does not begin with REGEDIT4), which would be changed.",
     "Sie enth\xe4lt etwas anderes als Registrierungseintr\xe4ge (sie beginnt nicht mit REGEDIT4), das ge\xe4ndert "
     "w\xfcrde."},
};

// Checks the whole table under the language the calling thread has at that moment, so the caller
// must set it first. The expectations are not fatal: one run reports each wrong text, with `where`
// and the id to tell the rows apart.
void ExpectTable(bool german, const std::string& where) {
    for (const Text& text : kTable) {
        EXPECT_EQ(LoadResourceString(text.id), german ? text.german : text.english)
            << where << ", id " << text.id;
    }
}

// Only the primary language may decide. The Swiss and Austrian rows catch a comparison with the
// full language id, and French and Japanese show that English is the fallback, not just the choice
// for English locales.
TEST(MessageTexts, GermanForEveryGermanLocaleEnglishForAllOthers) {
    const struct {
        LANGID language;
        bool german;
    } rows[] = {
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), true},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_SWISS), true},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), true},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), false},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), false},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), false},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), false},
    };
    // German first and last: the choice is made anew on every load.
    for (const auto& row : rows) {
        // Lives for one row, so each table check runs under its own language. Failures show the id
        // in decimal: Swiss German, 0x0807, appears as 2055.
        test::ThreadLanguage language(row.language);
        ExpectTable(row.german, "language " + std::to_string(row.language));
    }
    test::ThreadLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    ExpectTable(true, "German again");
}

TEST(MessageTexts, IdsOutsideTheTableAreEmpty) {
    for (unsigned int id : {0u, 100u, 106u, 114u, 126u, 128u, 0xFFFFu}) {
        EXPECT_EQ(LoadResourceString(id), "") << id;
    }
}

// The languages a suite may name in OVRIN_EXPECT_LANGUAGE.
struct ExpectedLanguage {
    const char* name;
    WORD primary;
};

const ExpectedLanguage kExpectedLanguages[] = {{"en", LANG_ENGLISH}, {"de", LANG_GERMAN}, {"fr", LANG_FRENCH}};

// The thread's language as Wine set it from the environment at start-up.
// Every suite that runs these tests starts them with LC_ALL set and names
// the language it expects in OVRIN_EXPECT_LANGUAGE (wine: en, wine-de: de,
// wine-fr: fr).
TEST(MessageTexts, LanguageOfTheStartingEnvironment) {
    const WORD primary = PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale()));
    ExpectTable(primary == LANG_GERMAN, "thread locale " + std::to_string(GetThreadLocale()));
    const char* expected = std::getenv("OVRIN_EXPECT_LANGUAGE");
    if (expected == nullptr) GTEST_SKIP() << "OVRIN_EXPECT_LANGUAGE unset: no suite named the language it starts";
    const ExpectedLanguage* known = nullptr;
    for (const ExpectedLanguage& language : kExpectedLanguages) {
        if (std::string(expected) == language.name) known = &language;
    }
    ASSERT_NE(known, nullptr) << "OVRIN_EXPECT_LANGUAGE=" << expected << " names no language this test knows";
    EXPECT_EQ(primary, known->primary) << "thread locale " << GetThreadLocale();
}

}  // namespace
}  // namespace ovrin
