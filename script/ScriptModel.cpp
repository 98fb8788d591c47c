// The parsed model's construction and the accessors the user interface reads.
#include "script/CleanupScript.h"

namespace ovrin {

const char kScriptFileName[] = "OvrinCleanTool.cfg";

CleanupScript::CleanupScript(CleanupActions& actions) : actions_(actions) {}

int CleanupScript::GetSectionCount() const {
    return static_cast<int>(sectionNames.size());
}

std::string CleanupScript::GetSectionName(unsigned int index) const {
    return index < sectionNames.size() ? sectionNames[index] : std::string();
}

std::string CleanupScript::GetSectionLabel(unsigned int index) const {
    if (index >= sectionNames.size() || sections[index].versionText.empty()) return std::string();
    return "[" + sections[index].versionText + "]";
}

void CleanupScript::SetInstallFolder(std::string text) {
    if (!text.empty()) installFolder = std::move(text);
}

}  // namespace ovrin
