// The read-only form of RemoveMultiStringItem (RegistryListValues.cpp).
#include "actions/RegistryKey.h"
#include "actions/RegistryValueData.h"
#include "actions/WouldGo.h"

namespace ovrin {

ListItemRemoval ListItemWouldGo(HKEY root, const std::string& path, const std::string& valueName,
                                const std::string& item) {
    ListItemRemoval removal;
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return removal;
    RegistryKey key(root, *clean);
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG error = 0;
    // A refused path, a key that does not open with full access and a value that cannot be read
    // all return the removal as it was constructed.
    if (!key.IsOpen() || !ReadValueData(key.Handle(), valueName, type, data, error)) return removal;
    if (type == REG_SZ) {
        const std::string text = FirstText(data);
        removal.outcome = text.empty() || IsListItem(text, item) ? ListItemRemoval::DeletesValue
                                                                 : ListItemRemoval::OtherText;
        return removal;
    }
    if (type != REG_MULTI_SZ) {
        removal.outcome = ListItemRemoval::NotText;
        return removal;
    }
    for (const std::string& piece : SplitListData(data)) {
        // Empty pieces count on neither side. "A", "B" and the closing zeros split into "A", "B",
        // "" and "", so for the item "a" dropped is 1 and kept is 1: RemovesEntries. Without "B"
        // kept is 0 and the outcome is DeletesList.
        if (IsListItem(piece, item)) ++removal.dropped;
        else if (!piece.empty()) ++removal.kept;
    }
    // This test comes first because a list of nothing but empty pieces also has kept at 0, yet
    // nothing in it would be removed.
    if (removal.dropped == 0) removal.outcome = ListItemRemoval::NoEntry;
    else removal.outcome = removal.kept == 0 ? ListItemRemoval::DeletesList : ListItemRemoval::RemovesEntries;
    return removal;
}

}  // namespace ovrin
