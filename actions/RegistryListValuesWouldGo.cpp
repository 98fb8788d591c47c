// The decision of RemoveMultiStringItem (RegistryListValues.cpp).
#include "actions/RegistryValueData.h"
#include "actions/WouldGo.h"

namespace ovrin {

namespace {

// Every entry equal to the item goes, with the zero byte after it; all
// else stays byte for byte, the entries after an empty one and the list's
// ending included.
void DropEntries(const std::vector<BYTE>& data, const std::string& item, ListItemRemoval& removal) {
    bool first = true;
    for (const std::string& piece : SplitListData(data)) {
        if (IsListItem(piece, item)) {
            ++removal.dropped;
            continue;
        }
        if (!piece.empty()) ++removal.kept;
        if (!first) removal.keptData += '\0';
        first = false;
        removal.keptData += piece;
    }
    // Data that ended in an entry without its zero byte ends in the list's
    // two zero bytes now.
    std::string& kept = removal.keptData;
    while (kept.size() < 2 || kept.compare(kept.size() - 2, 2, std::string(2, '\0')) != 0) kept += '\0';
}

}  // namespace

ListItemRemoval ListItemWouldGo(const GuardedKey& key, const std::string& valueName, const std::string& item) {
    ListItemRemoval removal;
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG error = 0;
    if (key.Handle() == nullptr || !ReadValueData(key.Handle(), valueName, type, data, error)) return removal;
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
    DropEntries(data, item, removal);
    if (removal.dropped == 0) removal.outcome = ListItemRemoval::NoEntry;
    else removal.outcome = removal.kept == 0 ? ListItemRemoval::DeletesList : ListItemRemoval::RemovesEntries;
    // A list of the system's own loses the product's entries and stays,
    // empty if need be.
    if (removal.outcome == ListItemRemoval::DeletesList && key.IsSystemValue(valueName)) {
        removal.outcome = ListItemRemoval::RemovesEntries;
    }
    return removal;
}

}  // namespace ovrin
