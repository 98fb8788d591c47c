// Removing an entry from a list value (REG_MULTI_SZ), or deleting a
// single-text value that equals the entry or is empty.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/ListValueTexts.h"
#include "actions/RegistryActions.h"
#include "actions/RegistryGuard.h"
#include "actions/RegistryKey.h"

namespace ovrin {

namespace {

void RemoveListItem(HKEY root, const std::string& path, HKEY key, const std::string& valueName,
                    const std::vector<BYTE>& data, const std::string& item) {
    std::string kept;
    for (const std::string& text : SplitList(data)) {
        if (!SameTextCaseBlind(text.c_str(), item)) kept += text + '\0';
    }
    if (kept.empty()) {
        RegDeleteValueA(key, valueName.c_str());
        return;
    }
    kept += '\0';
    ReplaceRegValue(root, path, valueName, REG_MULTI_SZ,
                    reinterpret_cast<const BYTE*>(kept.data()), static_cast<DWORD>(kept.size()));
}

}  // namespace

void RemoveMultiStringItem(HKEY root, const std::string& path, const std::string& valueName,
                           const std::string& item) {
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return;
    RegistryKey key(root, *clean);
    if (!key.IsOpen()) return;
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!ReadListValue(key.Handle(), valueName, type, data)) return;
    if (type == REG_MULTI_SZ) {
        RemoveListItem(root, *clean, key.Handle(), valueName, data, item);
    } else if (type == REG_SZ) {
        const std::string text = FirstText(data);
        if (text.empty() || SameTextCaseBlind(text.c_str(), item)) RegDeleteValueA(key.Handle(), valueName.c_str());
    }
}

}  // namespace ovrin
