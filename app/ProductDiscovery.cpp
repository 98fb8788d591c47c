#include "app/ProductDiscovery.h"

#include <cstddef>

#include "app/InstallFolderCandidates.h"
#include "app/RunLog.h"
#include "app/RunReport.h"

namespace ovrin {

std::vector<std::int32_t> ProbeRegistryTraces(CleanupScript& script) {
    // No install folder is known yet, so @A expands to its "not set" text.
    std::vector<std::int32_t> counts(1, 0);
    for (int i = 1; i < script.GetSectionCount(); ++i) counts.push_back(script.RunSection(i, ProbeRegistry));
    return counts;
}

bool AnyTrace(const std::vector<std::int32_t>& registryCounts) {
    for (std::size_t i = 1; i < registryCounts.size(); ++i) {
        if (registryCounts[i] != 0) return true;
    }
    return false;
}

// Every section's file probe runs, listed or not: a probe may store a
// version text or count a shared section's reference.
std::vector<int> ProbeProducts(CleanupScript& script, const std::string& folder,
                               const std::vector<std::int32_t>& registryCounts) {
    script.SetInstallFolder(folder);
    std::vector<int> offered;
    for (int i = 1; i < script.GetSectionCount(); ++i) {
        const std::int32_t fileTraces = script.RunSection(i, ProbeFiles);
        const std::size_t index = static_cast<std::size_t>(i);
        const bool registryTraces = index < registryCounts.size() && registryCounts[index] != 0;
        if (fileTraces != 0 || registryTraces) offered.push_back(i);
    }
    LogLine("Products offered: " + ProductNames(script, offered));
    return offered;
}

std::string ProductNames(const CleanupScript& script, const std::vector<int>& sections) {
    std::string names;
    for (int section : sections) names += (names.empty() ? "" : ", ") + SectionTag(script, section);
    return names.empty() ? "none" : names;
}

void LogInstallFolder(const std::string& folder, const std::string& how) {
    LogLine("Install folder: " + (folder.empty() ? std::string("none") : folder) + " (" + how + ")");
}

std::string ChooseInstallFolder(const std::vector<std::string>& candidates, const std::string& given) {
    if (!given.empty()) {
        LogInstallFolder(given, "given on the command line");
        return given;
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (CountProductSubfolders(candidates[i]) == 0) continue;
        const InstallFolderCandidate& candidate = kInstallFolderCandidates[i];
        LogInstallFolder(candidates[i], "candidate " + std::to_string(i) + ", HKEY_LOCAL_MACHINE\\" +
                                            candidate.keyPath + (candidate.valueName[0] != '\0' ? std::string(" ") + candidate.valueName : std::string()));
        return candidates[i];
    }
    LogInstallFolder(std::string(), "not found");
    return std::string();
}

}  // namespace ovrin
