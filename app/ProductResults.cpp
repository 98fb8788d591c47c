#include "app/ProductResults.h"

#include <vector>

#include "app/RunLog.h"
#include "script/CommandTable.h"

namespace ovrin {

void RemainsBySection::BeforeCommand(const CommandEvent&) { before_ = remains_.Count(); }

void RemainsBySection::AfterCommand(const CommandEvent& event) {
    const int added = remains_.Count() - before_;
    if (added > 0) counts_[event.section] += added;
}

int RemainsBySection::Of(const CleanupScript& script, int section) const {
    const auto counted = counts_.find(section);
    int count = counted != counts_.end() ? counted->second : 0;
    const std::string name = script.GetSectionName(static_cast<unsigned int>(section));
    for (const RunRemains::HeldBack& held : remains_.HeldBackLines()) {
        if (held.section == name) ++count;
    }
    return count;
}

std::string ProductTitle(const CleanupScript& script, int section) {
    const std::string name = script.GetSectionName(static_cast<unsigned int>(section));
    const std::string& version = script.sections[static_cast<std::size_t>(section)].versionText;
    return version.empty() ? name : name + " " + version;
}

const char* ProductResultWord(int found, int remains) {
    if (remains > 0) return "partly removed";
    return found > 0 ? "removed" : "not found";
}

void LogProductResults(const CleanupScript& script, const std::map<int, int>& found, const RemainsBySection& remains) {
    std::vector<bool> told(static_cast<std::size_t>(script.GetSectionCount()), false);
    for (int section : script.executedSections) {
        const std::size_t at = static_cast<std::size_t>(section);
        if (at >= told.size() || told[at]) continue;
        told[at] = true;
        if (IsSharedSectionName(script.GetSectionName(static_cast<unsigned int>(section)))) continue;
        const auto met = found.find(section);
        LogLine("Product: " + ProductTitle(script, section) + ": " +
                ProductResultWord(met != found.end() ? met->second : 0, remains.Of(script, section)));
    }
}

}  // namespace ovrin
