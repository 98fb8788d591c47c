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

bool IsComponentFile(const std::string& file, GuardVerdict* why) {
    GuardVerdict verdict;
    verdict.path = RefusePath(file);
    verdict.linkOnTheWay = !verdict.Refused() && ReachedThroughLink(file);
    if (why != nullptr) *why = verdict;
    if (verdict.Refused()) return false;
    const DWORD attributes = GetFileAttributesA(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsComponentFileTold(const std::string& file) {
    GuardVerdict why;
    if (IsComponentFile(file, &why)) return true;
    if (why.Refused()) ReportOutcome(Outcome::Refused, file, why.Describe());
    else ReportOutcome(Outcome::NotThere, file);
    return false;
}

}  // namespace ovrin
