// The start-up probes as the program runs them, with or without a window:
// an install folder given on the command line is taken as it is, else the
// registry's candidates are tried (StartupProbes.h); the log is told which
// folder was taken, how, and which products were offered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "discovery/StartupProbes.h"
#include "script/CleanupScript.h"

namespace ovrin {

// Returns the install folder, or "" when none was given or found.
std::string RunProgramStartupProbes(CleanupScript& script, StartupProbes& probes, const std::string& given);

// An install folder from the command line that is no folder, while a
// registry candidate names one that holds product subfolders: a mistyped
// folder, which would let a run remove the registry's traces and leave
// every file with nothing that points to it any more.
struct MissedInstallFolder {
    std::string given;
    std::string candidate;  // empty: nothing was missed
    std::string source;     // which registry candidate names it

    bool Missed() const { return !candidate.empty(); }
    // The log's line that names both folders.
    std::string LogText() const;
};

MissedInstallFolder GivenFolderMissesCandidate(const std::string& given);

// Whether any section left a registry trace.
bool AnyTrace(const std::vector<std::int32_t>& registryCounts);

// The sections as the log names them: "[A], [B]", or "none".
std::string ProductNames(const CleanupScript& script, const std::vector<int>& sections);

// The log's lines for an install folder taken and how it was found, and
// for the products the probes then offer.
void LogInstallFolder(const std::string& folder, const std::string& how);
void LogOffered(const CleanupScript& script, const StartupProbes& probes);

}  // namespace ovrin
