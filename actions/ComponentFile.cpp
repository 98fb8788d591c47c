#include "actions/ComponentFile.h"

#include <windows.h>

#include "script/CommandOutcome.h"
#include "script/PathRules.h"

namespace ovrin {

bool IsComponentFile(const std::string& file) {
    if (RefusePath(file) != PathRefusal::None) return false;
    const DWORD attributes = GetFileAttributesA(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsComponentFileTold(const std::string& file) {
    const PathRefusal refusal = RefusePath(file);
    if (refusal != PathRefusal::None) {
        ReportOutcome(Outcome::Refused, file, DescribeRefusal(refusal));
        return false;
    }
    if (IsComponentFile(file)) return true;
    ReportOutcome(Outcome::NotThere, file);
    return false;
}

}  // namespace ovrin
