// Removing an entry from a list value (REG_MULTI_SZ), or deleting a
// single-text value that equals the entry or is empty.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "actions/RegistryGuard.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "actions/RegistryValueData.h"
#include "script/CommandOutcome.h"

namespace ovrin {

namespace {

// Every entry equal to the item goes, with the zero byte after it; all
// else stays byte for byte, the entries after an empty one and the list's
// ending included. A list that holds no entry of the item is not written.
void RemoveListItem(HKEY root, const std::string& path, HKEY key, const std::string& valueName,
                    const std::vector<BYTE>& data, const std::string& item) {
    const std::vector<std::string> pieces = SplitListData(data);
    std::string kept;
    bool removed = false;
    bool keptEntry = false;
    bool first = true;
    for (const std::string& piece : pieces) {
        if (IsListItem(piece, item)) {
            removed = true;
            continue;
        }
        if (!first) kept += '\0';
        first = false;
        kept += piece;
        keptEntry = keptEntry || !piece.empty();
    }
    const std::string entry = KeyText(root, path) + ", value \"" + valueName + "\", entry \"" + item + "\"";
    ReportOutcome(removed ? Outcome::Removed : Outcome::NotThere, entry);
    if (!removed) return;
    if (!keptEntry) {
        RegDeleteValueA(key, valueName.c_str());
        return;
    }
    // Data that ended in an entry without its zero byte ends in the list's
    // two zero bytes now.
    while (kept.size() < 2 || kept.compare(kept.size() - 2, 2, std::string(2, '\0')) != 0) kept += '\0';
    ReplaceRegValue(root, path, valueName, REG_MULTI_SZ,
                    reinterpret_cast<const BYTE*>(kept.data()), static_cast<DWORD>(kept.size()));
}

}  // namespace

void RemoveMultiStringItem(HKEY root, const std::string& path, const std::string& valueName,
                           const std::string& item) {
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return;
    // As for the key commands, a link on the way leads to a key the
    // script never named.
    UnlinkedKey key(root, *clean, KEY_ALL_ACCESS);
    if (key.Handle() == nullptr) return;
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG error = 0;
    if (!ReadValueData(key.Handle(), valueName, type, data, error)) return;
    if (type == REG_MULTI_SZ) {
        RemoveListItem(root, *clean, key.Handle(), valueName, data, item);
    } else if (type == REG_SZ) {
        const std::string text = FirstText(data);
        if (text.empty() || IsListItem(text, item)) RegDeleteValueA(key.Handle(), valueName.c_str());
    }
}

}  // namespace ovrin
