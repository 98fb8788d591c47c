#include "script/RunRemains.h"

#include "script/ProtectedKeys.h"
#include "script/ScriptText.h"

namespace ovrin {

std::string LeftRegistryText(const std::string& rootName, const std::string& path, const std::string* value,
                             const std::string* text) {
    std::string item = rootName + "\\" + CleanKeyPath(path);
    if (value != nullptr) item += " [" + *value + "]";
    if (text != nullptr) item += " " + *text;
    return item;
}

RunRemains::RunRemains(const std::vector<std::string>& scheduled) {
    for (const std::string& path : scheduled) scheduled_.insert(UpperCopy(path));
}

void RunRemains::Add(const std::string& item) {
    const std::string key = UpperCopy(item);
    if (scheduled_.count(key) != 0 || !seen_.insert(key).second) return;
    items_.push_back(item);
}

void RunRemains::AddNotRun(bool installFolder, const std::string& rawArgument) {
    ++notRun_;
    if (installFolder) installFolderUnset_ = true;
    else Add(rawArgument);
}

void RunRemains::AddHeldBack(const std::string& section, int line) {
    ++notRun_;
    heldBack_.push_back({section, line});
}

}  // namespace ovrin
