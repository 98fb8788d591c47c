// The script reference for authors must stay true to the code: a heading
// for every keyword the interpreter knows, with as many arguments as it
// reads and what it counts and leaves as its row of the command table says, every root-key name, every reason the path rules refuse a path
// for, script examples that are lines of the example script, and an entry
// in its list of messages for every finding that check makes on a table
// of faulty scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "script/CommandTable.h"
#include "script/PathRules.h"
#include "script/ProtectedKeys.h"
#include "tools/cleanscript/ScriptCheck.h"

namespace ovrin {
namespace {

const char kReferencePath[] = "/docs/script-reference.md";

std::vector<std::string> ReferenceLines() {
    std::ifstream in(std::string(OVRIN_SOURCE_DIR) + kReferencePath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    return std::vector<std::string>(std::istream_iterator<std::string>(in), std::istream_iterator<std::string>());
}

// "### FILEKILLFILE folder name": the keyword, then one word per argument.
const std::string* FindKeywordHeading(const std::vector<std::string>& lines, const std::string& keyword) {
    const std::string prefix = "### " + keyword;
    for (const std::string& line : lines) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        if (line.size() == prefix.size() || line[prefix.size()] == ' ') return &line;
    }
    return nullptr;
}

TEST(ScriptReference, HasAHeadingForEveryKeywordWithItsArguments) {
    const std::vector<std::string> lines = ReferenceLines();
    ASSERT_FALSE(lines.empty()) << "cannot read " << kReferencePath;
    for (std::size_t i = 0; i < kCommandFactsCount; ++i) {
        const CommandFacts& facts = kCommandFacts[i];
        const std::string* heading = FindKeywordHeading(lines, facts.keyword);
        ASSERT_NE(heading, nullptr) << "no heading '### " << facts.keyword << " ...'";
        const std::vector<std::string> words = Words(heading->substr(4));
        EXPECT_EQ(static_cast<int>(words.size()), facts.tokensRead) << *heading;
        EXPECT_EQ(words.size() > 1 && words[1] == "root", facts.usesRootKey)
            << *heading << ": registry commands name the root first";
    }
}

// The lines of a keyword's part, from its heading to the next heading.
std::vector<std::string> KeywordPart(const std::vector<std::string>& lines, const std::string* heading) {
    std::vector<std::string> part;
    for (const std::string* line = heading + 1; line < lines.data() + lines.size(); ++line) {
        if (line->rfind("#", 0) == 0) break;
        part.push_back(*line);
    }
    return part;
}

bool HasLineStarting(const std::vector<std::string>& part, const std::string& start) {
    for (const std::string& line : part) {
        if (line.rfind(start, 0) == 0) return true;
    }
    return false;
}

// An "After the run" line that names something counted as left; one that
// says what the command keeps "is not counted as left" names nothing.
bool NamesWhatIsLeft(const std::vector<std::string>& part) {
    for (const std::string& line : part) {
        if (line.rfind("- After the run: ", 0) == 0) return line.find("not counted as left") == std::string::npos;
    }
    return false;
}

// "As a trace" and "After the run" say what the command table's row does.
TEST(ScriptReference, SaysWhatCountsAsATraceAndWhatIsLeftAsTheTableDoes) {
    const std::vector<std::string> lines = ReferenceLines();
    ASSERT_FALSE(lines.empty()) << "cannot read " << kReferencePath;
    for (std::size_t i = 0; i < kCommandFactsCount; ++i) {
        const CommandFacts& facts = kCommandFacts[i];
        const std::string* heading = FindKeywordHeading(lines, facts.keyword);
        ASSERT_NE(heading, nullptr) << facts.keyword;
        const std::vector<std::string> part = KeywordPart(lines, heading);
        ASSERT_TRUE(HasLineStarting(part, "- As a trace: ")) << *heading;
        const bool counts = facts.probedIn == ProbedIn::Registry || facts.probedIn == ProbedIn::Files;
        EXPECT_EQ(!HasLineStarting(part, "- As a trace: nothing"), counts) << *heading;
        EXPECT_EQ(NamesWhatIsLeft(part), facts.leaves != Leaves::Nothing) << *heading;
    }
}

// And no heading in that part names a keyword the interpreter does not know.
TEST(ScriptReference, HeadsItsKeywordsPartWithKnownKeywordsOnly) {
    bool inKeywords = false;
    int headings = 0;
    for (const std::string& line : ReferenceLines()) {
        if (line.rfind("## ", 0) == 0) inKeywords = line == "## Keywords";
        if (!inKeywords || line.rfind("### ", 0) != 0) continue;
        ++headings;
        const std::vector<std::string> words = Words(line.substr(4));
        EXPECT_TRUE(!words.empty() && FindCommandFacts(words[0]) != nullptr) << line;
    }
    EXPECT_EQ(headings, static_cast<int>(kCommandFactsCount));
}

TEST(ScriptReference, NamesEveryRootKey) {
    std::string all;
    for (const std::string& line : ReferenceLines()) all += line + "\n";
    for (RootKey key : {RootKey::LocalMachine, RootKey::CurrentUser, RootKey::ClassesRoot, RootKey::Users,
                        RootKey::CurrentConfig}) {
        const std::string name = RootKeyName(key);
        EXPECT_NE(all.find("`" + name + "`"), std::string::npos) << name;
        RootKey found = RootKey::None;
        EXPECT_TRUE(LookUpRootKey(name, found) && found == key) << name;
    }
}

// Every reason the path and key rules give for a refusal, read from the
// rules themselves (until they have no more), is named where the reference
// says what the tool refuses; a table row for each path reason.
std::string RefusalsSection() {
    std::string section;
    bool inside = false;
    for (const std::string& line : ReferenceLines()) {
        if (line.rfind("## ", 0) == 0) inside = line == "## What the tool refuses";
        if (inside) section += line + "\n";
    }
    return section;
}

template <typename Refusal>
void ExpectEveryReasonNamed(const std::string& section, const std::string& before, const std::string& after,
                            int first = 1) {
    int named = 0;
    for (int value = first;; ++value) {
        const std::string reason = DescribeRefusal(static_cast<Refusal>(value));
        if (reason.empty()) break;
        ++named;
        EXPECT_NE(section.find(before + reason + after), std::string::npos) << "not named: " << reason;
    }
    EXPECT_GT(named, 0);
}

TEST(ScriptReference, NamesEveryReasonForARefusal) {
    const std::string section = RefusalsSection();
    ASSERT_FALSE(section.empty()) << "no section '## What the tool refuses'";
    ExpectEveryReasonNamed<PathRefusal>(section, "| ", " |");
    ExpectEveryReasonNamed<FileNameRefusal>(section, "| ", " |");
    // A missing root key is no refusal of its own: the root-key rules cover it.
    ExpectEveryReasonNamed<KeyRefusal>(section, "| ", " |", static_cast<int>(KeyRefusal::RootKey));
}

// The reference's script examples are lines of the example script, so
// that each one is known to load and to do what the example promises.
TEST(ScriptReference, TakesItsScriptExamplesFromTheExampleScript) {
    std::set<std::string> exampleLines;
    {
        std::ifstream in(std::string(OVRIN_SOURCE_DIR) + "/examples/OvrinCleanTool.cfg");
        for (std::string line; std::getline(in, line);) exampleLines.insert(line);
    }
    ASSERT_FALSE(exampleLines.empty());
    bool inBlock = false;
    bool inScript = false;  // blocks marked with a language are shell, not script
    int examples = 0;
    for (const std::string& line : ReferenceLines()) {
        if (line.rfind("```", 0) == 0) {
            inScript = !inBlock && line == "```";
            inBlock = !inBlock;
            continue;
        }
        if (!inScript || line.empty() || line == "...") continue;
        const std::vector<std::string> words = Words(line);
        const bool command = !words.empty() && FindCommandFacts(words[0]) != nullptr;
        if (!command && line[0] != '-') continue;
        ++examples;
        EXPECT_TRUE(exampleLines.count(line)) << "not a line of examples/OvrinCleanTool.cfg: " << line;
    }
    EXPECT_GE(examples, static_cast<int>(kCommandFactsCount));
}

// "- `error: unknown keyword '…': the command does nothing`": the severity
// and text of one message, "…" standing for any text.
struct DocumentedMessage {
    std::string pattern;
    std::regex match;
};

std::vector<DocumentedMessage> DocumentedMessages(const std::vector<std::string>& lines) {
    static const std::string kEllipsis = "\xE2\x80\xA6";
    std::vector<DocumentedMessage> messages;
    for (const std::string& line : lines) {
        if (line.rfind("- `error: ", 0) != 0 && line.rfind("- `warning: ", 0) != 0) continue;
        const std::size_t end = line.find('`', 3);
        if (end == std::string::npos) continue;
        const std::string pattern = line.substr(3, end - 3);
        std::string expression;
        for (std::size_t pos = 0; pos < pattern.size();) {
            if (pattern.compare(pos, kEllipsis.size(), kEllipsis) == 0) {
                expression += "[\\s\\S]*";
                pos += kEllipsis.size();
                continue;
            }
            const char c = pattern[pos++];
            if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) expression += '\\';
            expression += c;
        }
        messages.push_back({pattern, std::regex(expression, std::regex::ECMAScript)});
    }
    return messages;
}

// Scripts with faults, one or more each, meant to make check say all it
// can say, the findings about commands the tool refuses included; line 1
// holds section 0 in most of them. Every finding must be listed in the
// reference: a finding missing there leaves an author without help. The
// reverse is not asked, since the list may describe more than these
// scripts make check say.
const std::string kZero = "FILEKILLFOLDERE \"@A\\Empty\"\n";
const std::string kLong(1100, 'x');

const std::vector<std::string> kFaultyScripts = {
    "\tFILEKILLFOLDERE X\n",
    kZero + "-Tavik\nFILEKILLFOLDER \"@A\\T\"\n\x1A\n-Pakrit\nFILEKILLFOLDER \"@A\\P\"\n",
    kZero + "-Tavik\nFILEKILLFOLDER \"@A\\T\"" + std::string(1, '\0') + " rest\n",
    kZero + "-Tavik\rFILEKILLFOLDER \"@A\\T\"\n",
    kZero + "-Tavik\nFILEKILLFOLDER \"@A\\T\"\n---\n-#old\nFILEKILLFOLDER \"@A\\U\"\n",
    kZero + "-Tavik\nFILEKILLFOLDER \"@A\\T\"\n-Pakrit\n-Tavik\nFILEKILLFOLDER \"@A\\U\"\n",
    kZero + "- Tavik\nFILEKILLFOLDER \"@A\\T\"\n-Pakrit-old x\nFILEKILLFOLDER \"@A\\P\"\n",
    kZero + "-Tavik\nFILEKILLFOLDER \"@A\\Tavik # old\n",
    kZero + "-Tavik\nFILEKILLFILE \"@A\\T\" x#1.dll\nFILEKILLFILE \"@A\\T\"x.dll\n",
    kZero + "autostart\n",
    kZero + "-Tavik\nFILEKILLFOLDR \"@A\\Tavik\"\nREGKILL HKEY_USERS X\nREGKILLKEYY HKEY_USERS X\nBOGUS X\n",
    kZero + "-Tavik\nFILERENAME \"@A\\Tavik\" OLD.DLL\nGETVERSION\nFILEKILLFOLDER @A\\Tavik Toolkit\n",
    kZero + "-Tavik\nFILERENAME \"@W\" Pakrit.ini PAKRIT.INI\n",
    kZero + "-Tavik\nFILEKILLFOLDER " + kLong + "\nFILEKILLFOLDER \"@A\\T\"\n-Pakrit\n#" + kLong + "\nFILEKILLFOLDER \"@A\\P\"\n",
    kZero + "-Tavik\nFILEKILLFILE \"@A\\T\" @A.DLL\nFILEKILLFOLDER \"@D\\T\"\n",
    kZero + "-Tavik\nREGKILLKEY HKCU A\n-Pakrit\nREGKILLKEY HKEY_CURRENT_USER A\nREGKILLKEY HKCU B\n",
    kZero + "-Tavik\nFILEKILLFOLDER \"@A\\T\"\nSC SC_Missing\nSC Pakrit\nSC SC_Codec\n-Pakrit\nFILEKILLFOLDER \"@A\\P\"\n"
            "-SC_Codecs\nUNREG \"@W\\C.DLL\"\n",
    "-SC_Alone\nUNREG \"@A\\A.DLL\"\n-Tavik\nFILEKILLFOLDER \"@A\\T\"\n-SC_Unused\nUNREG \"@A\\B.DLL\"\n",
    kZero + "-Tavik\nFILEKILLFOLDER \"@A\\T\"\n-Pakrit\nFILEKILLFOLDER \"@A\\P\"\n-TAVIK\nFILEKILLFOLDER \"@A\\U\"\n",
    "-Tavik\nFILEKILLFOLDER \"@A\\T\"\n-Pakrit\nFILEKILLFOLDER \"@A\\P\"\n",
    // Commands the tool refuses whatever the machine holds.
    kZero + "-Tavik\nFILEKILLFILE \"@A\\T\" \"\"\nFILEKILLFILE \"@A\\T\" *.DLL\nFILEKILLFOLDER \"@A\\..\"\n"
            "FILEKILLFOLDER Tavik\nFILEKILLFOLDER \"\\\\?\\C:\\Tavik\"\nFILEKILLFOLDER \"C:\\\"\nGETVERSION Tavik.exe\n",
    kZero + "-Tavik\nUNINSTALL PakDrv.dll\nUNREG \"..\\OvrinMedia.dll\"\n",
    kZero + "-Tavik\nREGKILLKEY HKEY_LOCAL_MACHINE SOFTWARE\nREGKILLKEYE HKEY_CLASSES_ROOT CLSID\n"
            "REGKILLKEY HKEY_CURRENT_USER \"\\\"\nREGKILLVALUE HKEY_LOCAL_MACHINE \"\" X\n"
            "REGSETVALUE HKEY_CURRENT_USER \"\\\\\" X 1\nREGKILLMULTI HKEY_USERS \"\" X Y\n"
            "REGKILLDRIVER HKEY_LOCAL_MACHINE \"SYSTEM\\CurrentControlSet\\Control\\Class\" DriverDesc X\n"
            "REGKILLDRIVER HKEY_LOCAL_MACHINE \"\" DriverDesc X\n",
};

std::string ExampleScript() {
    std::ifstream in(std::string(OVRIN_SOURCE_DIR) + "/examples/OvrinCleanTool.cfg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Format(const cleanscript::Diagnostic& d) {
    return std::string(d.severity == cleanscript::Severity::Error ? "error: " : "warning: ") + d.text;
}

TEST(ScriptReference, ListsEveryMessageThatCheckMakes) {
    const std::vector<DocumentedMessage> documented = DocumentedMessages(ReferenceLines());
    ASSERT_FALSE(documented.empty()) << "no messages listed in " << kReferencePath;
    std::vector<std::string> scripts = kFaultyScripts;
    scripts.push_back(ExampleScript());
    ASSERT_FALSE(scripts.back().empty());
    int findings = 0;
    for (const std::string& script : scripts) {
        for (const cleanscript::Diagnostic& d : cleanscript::CheckScript(script).diagnostics) {
            ++findings;
            const std::string text = Format(d);
            bool listed = false;
            for (const DocumentedMessage& message : documented) listed = listed || std::regex_match(text, message.match);
            EXPECT_TRUE(listed) << "check says what the reference does not list:\n  " << text;
        }
    }
    EXPECT_GE(findings, static_cast<int>(kFaultyScripts.size()));
}

}  // namespace
}  // namespace ovrin
