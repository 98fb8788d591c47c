// The loaded cleanup script: sections of commands of upper-cased tokens,
// the folders its placeholders stand for, and the interpreter that runs a
// section against the machine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/CleanupActions.h"

namespace ovrin {

struct ScriptCommand {
    std::vector<std::string> tokens;  // token 0 is the keyword
};

struct ScriptSection {
    std::int32_t refCount = 0;
    std::vector<ScriptCommand> commands;
    std::string versionText;
};

enum RunMode : std::int32_t { Execute = 1, ProbeRegistry = 2, ProbeFiles = 3 };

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

    std::string windowsFolder;
    std::string installFolder;
    std::string programsFolder;
    std::string currentSectionName;
    std::string currentLine;
    std::string scriptPath;
    std::vector<ScriptSection> sections;
    std::vector<std::string> sectionNames;
    std::int32_t autostart = 0;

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
    void RunCommand(const ScriptCommand& command, ScriptSection& section, RunMode mode,
                    RootKey& root, std::int32_t& traces);
    int FindSectionByName(const std::string& name) const;

    CleanupActions& actions_;
    std::vector<RunFrame> runFrames_;
    // Upper-cased section name -> index of its first section, filled as
    // names are added; lookups by SC would otherwise scan every section.
    mutable std::unordered_map<std::string, int> sectionsByName_;
    mutable std::size_t sectionNamesIndexed_ = 0;
};

}  // namespace ovrin
