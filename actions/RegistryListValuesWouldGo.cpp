// The read-only form of RemoveMultiStringItem (RegistryListValues.cpp).
#include "actions/ListValueTexts.h"
#include "actions/RegistryKey.h"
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
    if (!key.IsOpen() || !ReadListValue(key.Handle(), valueName, type, data)) return removal;
    if (type == REG_SZ) {
        const std::string text = FirstText(data);
        removal.outcome = text.empty() || SameTextCaseBlind(text.c_str(), item) ? ListItemRemoval::DeletesValue
                                                                                : ListItemRemoval::OtherText;
        return removal;
    }
    if (type != REG_MULTI_SZ) {
        removal.outcome = ListItemRemoval::NotText;
        return removal;
    }
    for (const std::string& text : SplitList(data)) (SameTextCaseBlind(text.c_str(), item) ? removal.dropped : removal.kept) += 1;
    removal.outcome = removal.kept == 0 ? ListItemRemoval::DeletesList : ListItemRemoval::RemovesEntries;
    return removal;
}

}  // namespace ovrin
