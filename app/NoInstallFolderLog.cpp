#include "app/NoInstallFolderLog.h"

#include <string>
#include <vector>

#include "app/RunLog.h"
#include "app/RunReport.h"
#include "discovery/InstallFolderCandidates.h"

namespace ovrin {

void LogRegistryTraces(const CleanupScript& script, const StartupProbes& probes) {
    std::string traces;
    for (std::size_t i = 1; i < probes.registryCounts.size(); ++i) {
        if (probes.registryCounts[i] == 0) continue;
        traces += (traces.empty() ? "" : ", ") + SectionTag(script, static_cast<int>(i)) + " (" +
                  std::to_string(probes.registryCounts[i]) + ")";
    }
    LogLine("Registry traces: " + (traces.empty() ? std::string("none") : traces));
}

void LogCandidatesTried() {
    const std::vector<std::string> candidates = ReadInstallFolderCandidates();
    LogLine("Install folders tried:");
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const InstallFolderCandidate& source = kInstallFolderCandidates[i];
        std::string line = "    candidate " + std::to_string(i) + ", HKEY_LOCAL_MACHINE\\" + source.keyPath +
                           (source.valueName[0] != '\0' ? std::string(" ") + source.valueName : std::string()) + ": ";
        if (candidates[i].empty()) {
            line += "not set";
        } else {
            const int held = CountProductSubfolders(candidates[i]);
            line += candidates[i] + ", " +
                    (held == 0 ? std::string("holds none of the product subfolders")
                               : "holds " + std::to_string(held) + " of the product subfolders");
        }
        LogLine(line);
    }
}

}  // namespace ovrin
