// The loaded cleanup script: sections of commands of upper-cased tokens,
// the folders its placeholders stand for, and the interpreter that runs a
// section against the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/CleanupActions.h"
#include "script/RunMode.h"
#include "script/RunObserver.h"
#include "script/RunRemains.h"
#include "script/ScriptLines.h"
#include "script/TokenArena.h"
#include "script/TokenList.h"

namespace ovrin {

struct ScriptCommand {
    TokenList tokens;  // token 0 is the keyword
};

// A line of a section that the tool did not take: a line too long to be
// read (not a comment), or a command line after one, up to the next header.
// The script meant them to run, so a run of the section counts each as not
// done.
struct HeldBackLine {
    int line;  // as an editor counts lines, from 1
    bool cut;  // the over-long line itself
};

struct ScriptSection {
    std::int32_t refCount = 0;
    std::vector<ScriptCommand> commands;
    std::string versionText;
    std::vector<HeldBackLine> heldBack;  // in the order of the script
};


// The script's file name, resolved against the working directory.
extern const char kScriptFileName[];

class CleanupScript {
public:
    // An empty script that nothing has been read into; the caller feeds it
    // text through ParseText or LoadScriptFile. The program binds it to the
    // machine's own actions and loads it (app/MachineScript.h).
    explicit CleanupScript(CleanupActions& actions);

    // The loading sequence: kScriptFileName from the working directory,
    // decoded and parsed in memory, then the folder texts (Windows build).
    void LoadScriptFile();

    // Parses a decoded script text, all of it at once.
    void ParseText(const char* text, std::size_t size);
    void ParseText(const std::string& text) { ParseText(text.data(), text.size()); }

    // Reading and parsing, line by line. ReadLine takes one line as
    // ScriptLineSplitter delivers it and returns true when it leaves a
    // significant line in currentLine for ParseLine.
    bool ReadLine(const ScriptLine& line);
    int ParseLine();
    void AddToken(std::string token, int tokenNumber);

    // True after a cut line that was not a comment, until the next header
    // that names a section: the commands in between are not taken, since
    // the cut line may have been the header they belong under or may have
    // named the root key they work with. They are held back (heldBack).
    bool IsSkippingToHeader() const { return skippingToHeader_; }

    // Accessors for the user interface.
    int GetSectionCount() const;
    std::string GetSectionName(unsigned int index) const;
    std::string GetSectionLabel(unsigned int index) const;
    int IsAutostart() const { return autostart; }
    void SetInstallFolder(std::string text);

    // The interpreter.
    std::int32_t RunSection(int index, RunMode mode);
    void ExpandPlaceholders(std::string& token) const;
    // `written`, the token as the script writes it, with the placeholders
    // that ExpandPlaceholders replaces in `stored` (its upper-cased form)
    // replaced alike: the text the log echoes. `stored` as expanded when
    // the two are not of one length.
    std::string ExpandAsWritten(std::string_view stored, std::string_view written) const;
    void AddSectionReference(const std::string& name, std::int32_t tracesSoFar);
    void ReleaseSectionReference(const std::string& name);
    // The first section whose upper-cased name is `name`, or -1.
    int FindSectionByName(const std::string& name) const;

    // After a cleaning run: replays every section that ran in Execute, in
    // ProbeRemains, and adds to `remains` what each removing command left,
    // and each line a cut line held back from it.
    void ListRemains(RunRemains& remains);

    // Who hears of each command a run reaches; none by default. Not owned.
    void SetObserver(RunObserver* observer) { observer_ = observer; }

    std::string windowsFolder;
    std::string installFolder;
    std::string programsFolder;
    std::string currentSectionName;
    std::string currentLine;
    std::string scriptPath;
    std::vector<ScriptSection> sections;
    std::vector<std::string> sectionNames;
    std::int32_t autostart = 0;
    // Each section an Execute run ran, nested shared sections included, in
    // order; the cleaning run clears it before it starts.
    std::vector<int> executedSections;

private:
    // Where one run of a section stands. Shared sections that an SC brings
    // to 0 are pushed here and run before the command after the SC, so a
    // chain of any length needs no deeper native stack.
    struct RunFrame {
        int section;
        std::size_t position;
        RootKey root;
    };

    void RunFrames(RunMode mode, std::size_t base, std::int32_t& traces);
    void RunCommand(int sectionIndex, std::size_t position, RunMode mode, RootKey& root,
                    std::int32_t& traces);

    // The loader's way through a line (ScriptTextParser): what ReadLine and
    // ParseLine do, on the text where it lies; the loader fills currentLine.
    friend class ScriptTextParser;
    const char* TakeLine(const ScriptLine& line, std::size_t& length);
    static bool IsSignificant(const char* text, std::size_t length);
    int ParseLineText(const char* line, std::size_t size);

    ScriptSection& CurrentSection();
    std::vector<ScriptCommand>& CommandsOfCurrentSection() { return CurrentSection().commands; }
    void HoldBack(bool cut);
    void ParseCommand(const char* line, std::size_t size);
    void NoteCutLine(const ScriptLine& line);

    CleanupActions& actions_;
    // The parsed commands' token texts (their TokenLists refer into it).
    TokenArena tokenArena_;
    std::vector<RunFrame> runFrames_;
    // Upper-cased section name -> index of its first section, filled as
    // names are added; lookups by SC would otherwise scan every section.
    mutable std::unordered_map<std::string, int> sectionsByName_;
    mutable std::size_t sectionNamesIndexed_ = 0;
    RunRemains* remains_ = nullptr;  // set while ListRemains runs
    RunObserver* observer_ = nullptr;
    bool skippingToHeader_ = false;
    bool headerSinceCommand_ = true;  // a header was taken after the last command
    int lineNumber_ = 0;              // of the line last taken
};

// A parsed command's tokens as the script writes them, case kept, split as
// the parser splits; the stored tokens for a list without its line.
std::vector<std::string> WrittenTokens(const TokenList& tokens);

}  // namespace ovrin
