#include "app/RunChoiceLog.h"

#include <string>

#include "app/ProductDiscovery.h"
#include "app/RunLog.h"
#include "app/RunReport.h"
#include "script/CommandTable.h"

namespace ovrin {

void LogChosen(const CleanupScript& script, bool cleanAll, const std::vector<int>& ticked) {
    if (cleanAll) {
        LogLine("Products chosen: all (\"Clean All\")");
        return;
    }
    LogLine("Products chosen: " + ProductNames(script, ticked));
}

void LogSharedCounts(const CleanupScript& script) {
    for (int i = 0; i < script.GetSectionCount(); ++i) {
        const std::string name = script.GetSectionName(static_cast<unsigned int>(i));
        if (!IsSharedSectionName(name)) continue;
        LogLine("Shared section " + SectionTag(script, i) + ": " +
                ReferenceCountText(script.sections[static_cast<std::size_t>(i)].refCount));
    }
}

}  // namespace ovrin
