// check: a table of scripts with the findings expected for each, the
// summary, and the argument names held against the interpreter's table.
#include <gtest/gtest.h>

#include <sstream>

#include "script/CommandTable.h"
#include "tests/native/CheckFindings.h"
#include "tools/cleanscript/ScriptBytes.h"
#include "tools/cleanscript/ScriptCheck.h"

namespace ovrin::cleanscript {
namespace {

// Runs scripts held in memory through CheckScript and holds what comes back against written
// expectations. For a row of kCases, the diagnostics are turned into text one by one and finding i
// must match entry i of the row, so both their number and their order count. Other tests require
// that a scrambled file gives the findings of its plain text, that report and summary come out
// word for word, and that the argument names used in messages agree with the interpreter's command
// table. The tests share nothing but constants, so they can run in any order.
struct CheckCase {
    const char* name;
    // Held as a std::string because one row has a NUL byte inside its text, where a C string would
    // end.
    std::string script;
    // "LINE:error:part of the text" or "LINE:warning:...", in report order.
    std::vector<std::string> expected;
};

using test::Format;
using test::Matches;

const std::string kZero = "FILEKILLFOLDERE @A\\Empty\n";  // line 1: section 0
// Past the limit of 1,022 characters on its own, so a line built around it is over-long:
// "FILEKILLFOLDER " plus this text is 15 + 1100 = 1115 characters. The row that sits exactly on
// the limit pads with 1004 instead, since "FILEKILLFOLDER @A\" is 18 characters and 18 + 1004 =
// 1022.
const std::string kLong(1100, 'x');

// Must stay below kZero and kLong, because objects of one file are initialised in the order they
// are defined and the rows read both. A row lists all findings of its script, so an extra one
// fails the test just as a lost one does, and an empty list demands silence. The over-long rows
// show how far a cut reaches: after a long command or header the rest of that section is skipped,
// the next header ends this, and a long comment costs only its own line.
const CheckCase kCases[] = {
    {"clean script", kZero + "-Tavik\nREGKILLKEY HKEY_CURRENT_USER \"Software\\Tavik Soft\"\n"
                             "REGKILLVALUE hkey_local_machine Software\\X Name\nSC sc_shared\n"
                             "-SC_Shared\nUNREG @W\\x.dll\nAUTOSTART\n", {}},
    {"plain file beginning with a tab", "\t" + kZero + "-Tavik\nFILEKILLFOLDER @A\\Tavik\n",
     {"1:error:begins with a tab"}},
    {"empty first line", "\r\n" + kZero + "-Tavik\nFILEKILLFOLDER @A\\Tavik\n",
     {"1:error:begins with an empty first line"}},
    {"byte-order mark", "\xEF\xBB\xBF" + kZero + "-Tavik\nFILEKILLFOLDER @A\\Tavik\n",
     {"1:error:UTF-8 byte-order mark"}},
    {"high byte first", "\xC4nderung\n" + kZero, {"1:error:the byte 0xC4"}},
    {"unknown keyword", kZero + "-Tavik\nFILEKILLFOLDR @A\\Tavik\n", {"3:error:unknown keyword 'FILEKILLFOLDR'"}},
    {"empty keyword", kZero + "-Tavik\n\"\" X\n", {"3:error:unknown keyword ''"}},
    {"unknown keyword naming a root key", kZero + "-Tavik\nREGKILL HKEY_USERS X\nREGKILLKEY XYZ Y\\Tavik\n",
     {"3:error:root key HKEY_USERS is taken", "4:error:'XYZ' is not a root key name"}},
    {"too few tokens", kZero + "-Tavik\nFILERENAME @A\\Tavik OLD.DLL\nGETVERSION\n",
     {"3:error:FILERENAME reads 3 arguments (folder, current name, new name) but has 2",
      "4:error:GETVERSION reads 1 argument (file) but has 0"}},
    // Commands the tool skips, each an error that says so.
    {"extra tokens from an unquoted blank", kZero + "-Tavik\nFILEKILLFOLDER @A\\Tavik Toolkit\n",
     {"3:error:FILEKILLFOLDER reads 1 argument but has 2: the tool skips the command"}},
    {"file name of FILEKILLFILE empty or with a wildcard",
     kZero + "-Tavik\nFILEKILLFILE @A\\T \"\"\nFILEKILLFILE @A\\T *.dll\nFILEKILLFILE @A\\T a?.dll\n"
             "FILEKILLFILE @A\\T a.dll\n",
     {"3:error:FILEKILLFILE is empty: the tool skips the command",
      "4:error:'*.DLL' holds a wildcard (* or ?): the tool skips the command",
      "5:error:'A?.DLL' holds a wildcard (* or ?): the tool skips the command"}},
    {"FILERENAME onto the same name in another case",
     kZero + "-Tavik\nFILERENAME @W Pakrit.ini PAKRIT.INI\nFILERENAME @W Pakrit.ini Pakrit.old\n",
     {"3:warning:FILERENAME renames 'PAKRIT.INI' onto itself (letter case does not count): the file stays"}},
    {"root key name not one of the five", kZero + "-Tavik\nREGKILLKEY HKEY_CURRENT_USER A\nREGKILLKEY HKCU B\n",
     {"4:error:'HKCU' is not a root key name (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, "
      "HKEY_USERS, HKEY_CURRENT_CONFIG): the command works under the root key named before it"}},
    {"registry command before any root key of its section",
     kZero + "-Tavik\nREGKILLKEY HKEY_CURRENT_USER A\n-Pakrit\nREGKILLVALUE HKLM B C\n",
     {"5:error:no command before it in this section names one"}},
    {"SC naming no section", kZero + "-Tavik\nFILEKILLFOLDER @A\\Tavik\nSC SC_Missing\n",
     {"4:error:SC names no section: no section is called 'SC_MISSING'"}},
    {"SC naming a section that is not shared",
     kZero + "-Tavik\nFILEKILLFOLDER @A\\Tavik\nSC Pakrit\n-Pakrit\nFILEKILLFOLDER @A\\Pakrit\n"
             "-sc_lower\nFILEKILLFOLDER @A\\Lower\n-Vimara\nSC SC_LOWER\n",
     {"4:error:SC names section 'Pakrit' (line 5), which is not shared",
      "10:error:SC names section 'sc_lower' (line 7), which is not shared"}},
    {"shared section no product names",
     kZero + "-SC_Alone\nUNREG @A\\A.DLL\n-SC_Used\nUNREG @A\\B.DLL\n-Tavik\nSC SC_USED\n-SC_Other\nSC SC_ALONE\n",
     {"2:warning:shared section 'SC_Alone' is named by no product's SC command: only Clean All removes it",
      "8:warning:shared section 'SC_Other'"}},
    {"headers ignored", kZero + "-Tavik\nFILEKILLFOLDER @A\\T\n---\n-#old\n-\tx\nFILEKILLFOLDER @A\\U\n",
     {"4:warning:a header of dashes only is ignored", "5:warning:a header without a name",
      "6:warning:a header without a name"}},
    {"header continuing the section before it",
     kZero + "-Tavik\nFILEKILLFOLDER @A\\T\n-Pakrit\n-Tavik\nFILEKILLFOLDER @A\\U\n",
     {"4:warning:header 'Pakrit' is followed by no command",
      "5:warning:header 'Tavik' repeats the name of the section before it"}},
    {"section names with blanks or a cut",
     kZero + "-SC_Shared # the shared part\nUNREG @A\\X\n- Tavik\nSC SC_SHARED\n-Pakrit-old\nFILEKILLFOLDER @A\\P\n"
             "---Sarnix---\nFILEKILLFOLDER @A\\S\n",
     {"2:warning:section name 'SC_Shared ' ends with a blank",
      "2:warning:shared section 'SC_Shared ' is named by no product's SC command",
      "4:warning:section name ' Tavik' begins with a blank",
      "5:error:SC names no section: no section is called 'SC_SHARED'",
      "6:warning:'-' ends the section name: the section is named 'Pakrit'"}},
    {"AUTOSTART lines that do not count", kZero + "autostart\n  AUTOSTART  \nAUTOSTART # go\n",
     {"2:error:this AUTOSTART line does not count", "4:error:this AUTOSTART line does not count"}},
    {"unclosed quote", kZero + "-Tavik\nFILEKILLFOLDER \"@A\\Tavik # old\n",
     {"3:warning:the double quote is not closed"}},
    {"comment inside a word and glued quotes", kZero + "-Tavik\nFILEKILLFILE @A\\T x#1.dll\nFILEKILLFILE \"@A\\T\"x.dll\n",
     {"3:warning:'#' directly after 'x' starts a comment", "4:warning:right after the closing quote of '@A\\T'"}},
    {"placeholders", kZero + "-Tavik\nFILEKILLFILE @A\\T @A.DLL\nFILEKILLFOLDER @D\\T\nFILEKILLFOLDER @@A\\T\n",
     {"3:warning:file name of FILEKILLFILE is never expanded: '@A'", "4:warning:'@D' is not a placeholder",
      "4:error:FILEKILLFOLDER on '@D\\T' is refused: a relative path",
      "5:error:FILEKILLFOLDER on '@@A\\T' is refused: a relative path"}},
    {"over-long command line", kZero + "-Tavik\nFILEKILLFOLDER " + kLong + "\nFILEKILLFOLDER @A\\T\n"
                               "-Pakrit\nFILEKILLFOLDER @A\\P\n",
     {"2:warning:header 'Tavik' is followed by no command",
      "3:error:longer than 1,022 characters: the tool skips it whole, and every command after it",
      "4:error:the tool skips this command: the over-long line 3 before it"}},
    {"over-long line as the only line of its section, findings after it on their own lines",
     kZero + "-Tavik\n" + kLong + "\n-Pakrit\nFILEKILLFOLDR @A\\P\nFILEKILLFOLDER @A\\P Q\n",
     {"2:warning:header 'Tavik' is followed by no command", "3:error:longer than 1,022 characters",
      "5:error:unknown keyword 'FILEKILLFOLDR'", "6:error:FILEKILLFOLDER reads 1 argument but has 2"}},
    {"over-long header", kZero + "-Tavik\nFILEKILLFOLDER @A\\T\n-" + kLong + "\nFILEKILLFOLDER @A\\P\n",
     {"4:error:longer than 1,022 characters: the tool skips it whole, and every command",
      "5:error:the tool skips this command: the over-long line 4"}},
    {"over-long comment ending in a command",
     kZero + "-Tavik\nFILEKILLFOLDER @A\\T\n#" + kLong + " FILEKILLFOLDER @A\\Pakrit\nFILEKILLFOLDER @A\\U\n",
     {"4:error:longer than 1,022 characters: the tool skips it whole"}},
    {"exactly 1,022 characters is not cut", kZero + "-Tavik\nFILEKILLFOLDER @A\\" + std::string(1004, 'x') + "\n", {}},
    {"text after a Ctrl-Z", kZero + "-Tavik\nFILEKILLFOLDER @A\\T\n\x1A\n-Pakrit\nFILEKILLFOLDER @A\\P\n",
     {"4:error:a Ctrl-Z byte ends the text here"}},
    {"Ctrl-Z at the very end is harmless", kZero + "-Tavik\nFILEKILLFOLDER @A\\T\r\n\x1A", {}},
    {"CR LF lines number as LF lines", "FILEKILLFOLDERE @A\\X\r\n-Tavik\r\n\r\nBOGUS\r\n", {"4:error:unknown keyword 'BOGUS'"}},
    {"carriage return alone", kZero + "-Tavik\rFILEKILLFOLDER @A\\T\n", {"2:warning:a carriage return without a line feed",
     "2:warning:header 'Tavik\rFILEKILLFOLDER @A\\T' is followed by no command"}},
    {"NUL byte inside a line", kZero + "-Tavik\nFILEKILLFOLDER @A\\T" + std::string(1, '\0') + " rest\n",
     {"3:warning:a NUL byte ends the line"}},
    {"tab first and a Ctrl-Z at the end", "\t" + kZero + "-Tavik\nFILEKILLFOLDER @A\\Tavik\n\x1A",
     {"1:error:begins with a tab"}},
    {"repeated section names", kZero + "-Tavik\nFILEKILLFOLDER @A\\T\n-Pakrit\nFILEKILLFOLDER @A\\P\n"
                                       "-TAVIK\nFILEKILLFOLDER @A\\U\n",
     {"6:warning:section 'TAVIK' has the name of section 'Tavik' (line 2), letter case aside"}},
    {"section 0 as a product", "-Tavik\nFILEKILLFOLDER @A\\T\n-Pakrit\nFILEKILLFOLDER @A\\P\n",
     {"1:warning:section 'Tavik' is section 0"}},
};

// Works through the table in a single test, so a failure can be traced to its row only by the name
// put into each message.
TEST(CleanscriptCheck, EachScriptGetsItsFindings) {
    for (const CheckCase& c : kCases) {
        const CheckResult result = CheckScript(c.script);
        std::vector<std::string> actual;
        for (const Diagnostic& d : result.diagnostics) actual.push_back(Format(d));
        // Collects the findings of the row for the failure messages, since a bare difference in
        // count would not tell which finding is extra or lost.
        std::ostringstream all;
        for (const std::string& a : actual) all << "\n  " << a;
        // Has to be an ASSERT: the loop below indexes both lists with the same i, and a shorter
        // expected list would be read past its end. It also ends the whole test, so rows after the
        // failing one are not tried.
        ASSERT_EQ(actual.size(), c.expected.size()) << c.name << all.str();
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // Line and severity must agree exactly, while the text need only contain the expected
            // part. Just the first two colons separate fields, so an expected text may hold colons
            // itself, as the one about 'HKCU' does.
            EXPECT_TRUE(Matches(c.expected[i], actual[i]))
                << c.name << ": expected " << c.expected[i] << all.str();
        }
        // Recounts the errors from the list, adding 1 for each diagnostic of severity Error and 0
        // for a warning, so that the total kept in the result cannot drift from the findings it
        // stands for.
        int errors = 0;
        for (const Diagnostic& d : result.diagnostics) errors += d.severity == Severity::Error;
        EXPECT_EQ(result.errors, errors) << c.name;
    }
}

// The seeds are chosen for the header byte they lead to, which is the seed XORed with a fixed
// mask: 0x00 gives 0xA5, 0x25 gives 0x80 and 0xAC gives 0x09. The last is the interesting one,
// because a plain file that begins with a tab is reported as an error, while a file really
// scrambled under a tab header must not be.
TEST(CleanscriptCheck, ScrambledFilesAreCheckedAsTheirText) {
    const std::string text = kZero + "-Tavik\nBOGUS\n";
    // Header bytes 0xA5, 0x80 and a tab.
    for (std::uint8_t seed : {0x00, 0x25, 0xAC}) {
        const CheckResult result = CheckScript(EncodeScriptBytes(text, seed));
        ASSERT_EQ(result.diagnostics.size(), 1u);
        EXPECT_TRUE(Matches("3:error:unknown keyword 'BOGUS'", Format(result.diagnostics[0])))
            << Format(result.diagnostics[0]);
    }
}

TEST(CleanscriptCheck, ReportAndSummary) {
    const std::string text = kZero + "AUTOSTART\n-Tavik\nSC SC_A\nX\n-SC_A\nUNREG @A\\Y\n-Pakrit\nUNREG @A\\Z Q\n";
    const CheckResult result = CheckScript(text);
    // Section 0 is counted here but is neither a product nor shared, hence 4 sections against 2
    // products and 1 shared one.
    EXPECT_EQ(result.summary.sections, 4);
    EXPECT_EQ(result.summary.products, 2);
    EXPECT_EQ(result.summary.shared, 1);
    // Commands that do nothing count as well: FILEKILLFOLDERE, SC, the unknown X and both UNREG
    // lines make 5, although the second UNREG is skipped for its extra token. AUTOSTART is left
    // out and has its own flag.
    EXPECT_EQ(result.summary.commands, 5);
    EXPECT_TRUE(result.summary.autostart);
    std::ostringstream out;
    WriteCheckReport("a.cfg", result, out);
    // Compares the whole output, so a change to the wording of either message, to the plural forms
    // or to the order of findings and summary has to be made here too.
    EXPECT_EQ(out.str(),
              "a.cfg:5: error: unknown keyword 'X': the command does nothing\n"
              "a.cfg:9: error: UNREG reads 1 argument but has 2: the tool skips the command (a blank ends a "
              "token: quote texts that hold blanks)\n"
              "a.cfg: 4 sections (2 products, 1 shared), 5 commands, AUTOSTART on; 2 errors, 0 warnings\n");
}

// The messages name as many arguments as the interpreter reads.
TEST(CleanscriptCheck, ArgumentNamesFitTheInterpreterTable) {
    // Walks the interpreter's own table, so a command added there is covered without a change to
    // this test.
    for (std::size_t k = 0; k < kCommandFactsCount; ++k) {
        const CommandFacts& facts = kCommandFacts[k];
        const std::string names = facts.argumentNames;
        // An empty list has to be ruled out first, because the count below starts at 1 and would
        // take it for one argument.
        ASSERT_FALSE(names.empty()) << facts.keyword;
        int count = 1;
        // Counts separators, one fewer than there are names: "folder, current name, new name"
        // holds two, which gives 3. The step past a hit keeps the search from finding the same
        // comma again, and it is not reached once find returns npos.
        for (std::size_t at = 0; (at = names.find(", ", at)) != std::string::npos; ++at) ++count;
        // tokensRead includes the keyword itself, so a command with 3 arguments has to have 4
        // there.
        EXPECT_EQ(count, facts.tokensRead - 1) << facts.keyword << ": " << names;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the first argument is the root key. It must hold in both directions: a command
        // that uses a root key names it first, and one that does not may not begin its list that
        // way.
        EXPECT_EQ(names.rfind("root key", 0) == 0, facts.usesRootKey) << facts.keyword << ": " << names;
    }
}

}  // namespace
}  // namespace ovrin::cleanscript
