#include "actions/ComponentFile.h"

#include <windows.h>

#include "actions/CheckedPath.h"
#include "actions/PathLinks.h"
#include "script/CommandOutcome.h"
#include "script/PathRules.h"

namespace ovrin {

namespace {

// A library or server reached through a link is another file than the one
// the script names: loading or running it would run whatever lies there.
bool ReachedThroughLink(const std::string& file) { return WayHoldsLink(TidyPath(file), true); }

}  // namespace

bool IsComponentFile(const std::string& file) {
    if (RefusePath(file) != PathRefusal::None || ReachedThroughLink(file)) return false;
    const DWORD attributes = GetFileAttributesA(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsComponentFileTold(const std::string& file) {
    const PathRefusal refusal = RefusePath(file);
    if (refusal != PathRefusal::None) {
        ReportOutcome(Outcome::Refused, file, DescribeRefusal(refusal));
        return false;
    }
    if (ReachedThroughLink(file)) {
        GuardVerdict verdict;
        verdict.linkOnTheWay = true;
        ReportOutcome(Outcome::Refused, file, verdict.Describe());
        return false;
    }
    if (IsComponentFile(file)) return true;
    ReportOutcome(Outcome::NotThere, file);
    return false;
}

}  // namespace ovrin
