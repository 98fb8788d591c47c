// Removing an entry from a list value (REG_MULTI_SZ), or deleting a
// single-text value that equals the entry or is empty: what goes is the
// decision's (RegistryListValuesWouldGo.cpp), made in the key as this
// opens it, and the change goes through that key.
#include <windows.h>

#include <string>

#include "actions/GuardedKey.h"
#include "actions/RegistryActions.h"
#include "actions/WouldGo.h"
#include "script/CommandOutcome.h"

namespace ovrin {

// As for the key commands, a link on the way leads to a key the script
// never named. A list that holds no entry of the item is not written.
void RemoveMultiStringItem(HKEY root, const std::string& path, const std::string& valueName,
                           const std::string& item) {
    const GuardedKey key(root, path);
    const ListItemRemoval removal = ListItemWouldGo(key, valueName, item);
    const std::string entry = key.EntryText(valueName, item);
    switch (removal.outcome) {
    case ListItemRemoval::NoValue:
    case ListItemRemoval::OtherText:
    case ListItemRemoval::NotText: return;
    case ListItemRemoval::NoEntry: return ReportOutcome(Outcome::NotThere, entry);
    case ListItemRemoval::DeletesValue: key.DeleteValue(valueName); return;
    case ListItemRemoval::DeletesList: key.DeleteValue(valueName, entry); return;
    case ListItemRemoval::RemovesEntries:
        key.WriteValue(valueName, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(removal.keptData.data()),
                       static_cast<DWORD>(removal.keptData.size()), Outcome::Removed, entry);
        return;
    }
}

}  // namespace ovrin
