#include "discovery/StartupProbes.h"

#include <cstddef>

#include "actions/ProbePass.h"
#include "discovery/InstallFolderCandidates.h"

namespace ovrin {

namespace {
const char kFourBlanks[] = "    ";
}

void ProbeRegistryTraces(CleanupScript& script, StartupProbes& probes) {
    probes.registryCounts.assign(1, 0);
    for (int i = 1; i < script.GetSectionCount(); ++i) {
        probes.registryCounts.push_back(script.RunSection(i, ProbeRegistry));
    }
}

void ListProducts(CleanupScript& script, const std::string& folder, StartupProbes& probes) {
    script.SetInstallFolder(folder);
    probes.fileCounts.assign(1, 0);
    probes.products.clear();
    // The label is read after the section's file probe, which may have
    // stored its version text.
    const ProbePass pass;
    for (int i = 1; i < script.GetSectionCount(); ++i) {
        const unsigned int index = static_cast<unsigned int>(i);
        const std::int32_t fileTraces = script.RunSection(i, ProbeFiles);
        probes.fileCounts.push_back(fileTraces);
        const bool registryTraces =
            static_cast<std::size_t>(i) < probes.registryCounts.size() && probes.registryCounts[index] != 0;
        if (fileTraces == 0 && !registryTraces) continue;
        probes.products.push_back({i, script.GetSectionName(index) + kFourBlanks + script.GetSectionLabel(index)});
    }
}

int TryInstallFolder(CleanupScript& script, const std::string& folder, StartupProbes& probes) {
    const int found = CountProductSubfolders(folder);
    if (found != 0) ListProducts(script, folder, probes);
    return found;
}

std::string RunStartupProbes(CleanupScript& script, StartupProbes& probes, int* taken) {
    const std::vector<std::string> candidates = ReadInstallFolderCandidates();
    ProbeRegistryTraces(script, probes);
    if (taken != nullptr) *taken = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (TryInstallFolder(script, candidates[i], probes) == 0) continue;
        if (taken != nullptr) *taken = static_cast<int>(i);
        return candidates[i];
    }
    return std::string();
}

}  // namespace ovrin
