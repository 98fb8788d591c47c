// The parsed model's construction and the accessors the user interface reads.
#include "script/CleanupScript.h"

#include "script/ScriptText.h"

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

// Names are compared upper-cased and the first section of a name wins. The
// parser only ever appends names, so the index takes in the new ones as it
// is asked; a list that shrank is indexed anew.
int CleanupScript::FindSectionByName(const std::string& name) const {
    if (sectionNames.size() < sectionNamesIndexed_) {
        sectionsByName_.clear();
        sectionNamesIndexed_ = 0;
    }
    for (; sectionNamesIndexed_ < sectionNames.size(); ++sectionNamesIndexed_) {
        sectionsByName_.emplace(UpperCopy(sectionNames[sectionNamesIndexed_]),
                                static_cast<int>(sectionNamesIndexed_));
    }
    const auto found = sectionsByName_.find(name);
    return found == sectionsByName_.end() ? -1 : found->second;
}

void CleanupScript::SetInstallFolder(std::string text) {
    if (!text.empty()) installFolder = std::move(text);
}

}  // namespace ovrin
