// The loaded cleanup script: sections of commands of upper-cased tokens,
// the folders its placeholders stand for, and the interpreter that runs a
// section against the machine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "script/CleanupActions.h"
#include "script/RunRemains.h"

namespace ovrin {

struct ScriptCommand {
    std::vector<std::string> tokens;  // token 0 is the keyword
};

struct ScriptSection {
    std::int32_t refCount = 0;
    std::vector<ScriptCommand> commands;
    std::string versionText;
};

// ProbeRemains replays what Execute ran, changing nothing, and tells what
// is still there (see ListRemains).
enum RunMode : std::int32_t { Execute = 1, ProbeRegistry = 2, ProbeFiles = 3, ProbeRemains = 4 };

// The script's file name, resolved against the working directory.
extern const char kScriptFileName[];

class CleanupScript {
public:
    // Loads kScriptFileName from the working directory with the machine's
    // own actions (Windows build only; see ScriptLoaderWin32.cpp).
    CleanupScript();

    // An empty script that nothing has been read into; the caller feeds it
    // text through ParseStream or LoadScriptFile.
    explicit CleanupScript(CleanupActions& actions);

    // The loading sequence the default constructor runs (Windows build).
    void LoadScriptFile();

    // Reading and parsing, line by line.
    int ReadNextLine(std::FILE* stream);
    int ParseLine();
    void AddToken(std::string token, int tokenNumber);
    void ParseStream(std::FILE* stream);

    // Accessors for the user interface.
    int GetSectionCount() const;
    std::string GetSectionName(unsigned int index) const;
    std::string GetSectionLabel(unsigned int index) const;
    int IsAutostart() const { return autostart; }
    void SetInstallFolder(std::string text);

    // The interpreter.
    std::int32_t RunSection(int index, RunMode mode);
    void ExpandPlaceholders(std::string& token) const;
    void AddSectionReference(const std::string& name, std::int32_t tracesSoFar);
    void ReleaseSectionReference(const std::string& name);

    // After a cleaning run: replays every section that ran in Execute, in
    // ProbeRemains, and adds to `remains` what each removing command left.
    void ListRemains(RunRemains& remains);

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
    void RunCommand(const ScriptCommand& command, ScriptSection& section, RunMode mode,
                    RootKey& root, std::int32_t& traces);
    int FindSectionByName(const std::string& name) const;

    CleanupActions& actions_;
    RunRemains* remains_ = nullptr;  // set while ListRemains runs
};

}  // namespace ovrin
