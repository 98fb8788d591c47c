#include "actions/GuardedKey.h"

#include "actions/RegistryActions.h"
#include "actions/RootKeyHandle.h"
#include "actions/UndoRecord.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

std::string ParentPath(const std::string& path) {
    const std::size_t start = NameStartAnsi(path);
    return start == 0 ? std::string() : path.substr(0, start - 1);
}

}  // namespace

const char kNotInUndoFile[] = "not changed: what it holds is not on the undo file";

GuardedKey::GuardedKey(HKEY root, const std::string& path, REGSAM access) : root_(root) {
    const std::optional<std::string> clean = GuardValueKey(root, path, &why_);
    path_ = clean ? *clean : path;
    if (!clean) return;
    key_.emplace(root, path_, access);
    why_.linkOnTheWay = key_->StoppedAtLink();
}

GuardedKey::GuardedKey(const DeletableKey& key)
    : root_(key.Root()), path_(key.Path()), name_(key.Path().substr(NameStartAnsi(key.Path()))) {
    key_.emplace(root_, ParentPath(path_), KEY_READ);
    why_.linkOnTheWay = key_->StoppedAtLink();
}

std::string GuardedKey::ValueText(const std::string& name) const { return Text() + ", value \"" + name + "\""; }

std::string GuardedKey::EntryText(const std::string& name, const std::string& item) const {
    return ValueText(name) + ", entry \"" + item + "\"";
}

bool GuardedKey::IsSystemValue(const std::string& name) const {
    return why_.refusal == KeyRefusal::None &&
           RefuseValueDeletion(RootKeyOf(root_), path_, name) == KeyRefusal::SystemValue;
}

// A key that is there and did not open (a link on the way, no rights)
// keeps its values: that is told as left, not as nothing there.
bool GuardedKey::DeleteValue(const std::string& name, const std::string& told) const {
    if (why_.refusal != KeyRefusal::None) return false;
    if (IsSystemValue(name)) {
        ReportOutcome(Outcome::Refused, told.empty() ? ValueText(name) : told, DescribeRefusal(KeyRefusal::SystemValue));
        return false;
    }
    const std::string item = told.empty() ? ValueText(name) : told;
    if (Handle() != nullptr && !RecordValue(Handle(), root_, path_, name, ValueChange::Delete)) {
        ReportOutcome(Outcome::Left, item, kNotInUndoFile);
        return false;
    }
    LONG result = ERROR_FILE_NOT_FOUND;
    if (Handle() != nullptr) result = RegDeleteValueA(Handle(), name.c_str());
    else if (RegKeyRemains(root_, path_) != 0) result = ERROR_ACCESS_DENIED;
    if (result == ERROR_SUCCESS) ReportOutcome(Outcome::Removed, item);
    else if (result == ERROR_FILE_NOT_FOUND) ReportOutcome(Outcome::NotThere, item);
    else ReportOutcome(Outcome::Left, item, "error " + std::to_string(result));
    return result == ERROR_SUCCESS;
}

bool GuardedKey::WriteValue(const std::string& name, DWORD type, const BYTE* data, DWORD size, Outcome done,
                            const std::string& told) const {
    if (why_.refusal != KeyRefusal::None) return false;
    const std::string item = told.empty() ? ValueText(name) : told;
    if (Handle() != nullptr && !RecordValue(Handle(), root_, path_, name, ValueChange::Write)) {
        ReportOutcome(Outcome::Left, item, kNotInUndoFile);
        return false;
    }
    const LONG result =
        Handle() != nullptr ? RegSetValueExA(Handle(), name.c_str(), 0, type, data, size) : ERROR_FILE_NOT_FOUND;
    if (result == ERROR_SUCCESS) ReportOutcome(done, item);
    else ReportOutcome(Outcome::Left, item, "not written, error " + std::to_string(result));
    return result == ERROR_SUCCESS;
}

}  // namespace ovrin
