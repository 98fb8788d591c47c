#include "app/ProductDiscovery.h"

#include <windows.h>

#include <cstddef>

#include "actions/WidePaths.h"
#include "app/RunLog.h"
#include "app/RunReport.h"
#include "discovery/InstallFolderCandidates.h"

namespace ovrin {

namespace {

// The index must lie within the candidate table. An empty value name, which stands for the key's
// default value, adds nothing after the key path.
std::string CandidateSource(int index) {
    const InstallFolderCandidate& candidate = kInstallFolderCandidates[index];
    return "candidate " + std::to_string(index) + ", HKEY_LOCAL_MACHINE\\" + candidate.keyPath +
           (candidate.valueName[0] != '\0' ? std::string(" ") + candidate.valueName : std::string());
}

}  // namespace

// A folder given is taken whatever it holds: the products' files may be
// gone already, and then only their other traces go.
std::string RunProgramStartupProbes(CleanupScript& script, StartupProbes& probes, const std::string& given) {
    if (!given.empty()) {
        ProbeRegistryTraces(script, probes);
        LogInstallFolder(given, "given on the command line");
        ListProducts(script, given, probes);
        LogOffered(script, probes);
        return given;
    }
    // Stays -1 unless the probes set it to a table index, so a negative value is logged as "not
    // found" and is not used to look up a candidate.
    int taken = -1;
    const std::string folder = RunStartupProbes(script, probes, &taken);
    LogInstallFolder(folder, taken >= 0 ? CandidateSource(taken) : std::string("not found"));
    if (!folder.empty()) LogOffered(script, probes);
    return folder;
}

std::string MissedInstallFolder::LogText() const {
    return "The install folder given, " + given + ", does not exist, but " + source + " names " + candidate +
           ", which holds the products' folders: nothing was changed. Give that folder with /installfolder, or "
           "leave the switch out.";
}

MissedInstallFolder GivenFolderMissesCandidate(const std::string& given) {
    MissedInstallFolder missed;
    missed.given = given;
    const DWORD attributes = GetFileAttributesA(given.c_str());
    if (given.empty() || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
        return missed;
    }
    const std::vector<std::string> candidates = ReadInstallFolderCandidates();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].empty() || CountProductSubfolders(candidates[i]) == 0) continue;
        missed.candidate = candidates[i];
        missed.source = CandidateSource(static_cast<int>(i));
        break;
    }
    return missed;
}

bool AnyTrace(const std::vector<std::int32_t>& registryCounts) {
    // Starts at 1, so the count of section 0 is ignored: counts of 5, 0, 0 give false, and so does
    // an empty list.
    for (std::size_t i = 1; i < registryCounts.size(); ++i) {
        if (registryCounts[i] != 0) return true;
    }
    return false;
}

std::string ProductNames(const CleanupScript& script, const std::vector<int>& sections) {
    std::string names;
    // The separator is put before each name but the first, so no comma is left at the end.
    for (int section : sections) names += (names.empty() ? "" : ", ") + SectionTag(script, section);
    return names.empty() ? "none" : names;
}

void LogInstallFolder(const std::string& folder, const std::string& how) {
    LogLine("Install folder: " + (folder.empty() ? std::string("none") : ShownAnsiPath(folder)) + " (" + how + ")");
}

void LogOffered(const CleanupScript& script, const StartupProbes& probes) {
    std::vector<int> sections;
    for (const ListedProduct& product : probes.products) sections.push_back(product.section);
    LogLine("Products offered: " + ProductNames(script, sections));
}

}  // namespace ovrin
