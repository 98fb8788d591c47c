// The read-only form of SetRegValue (RegistryValues.cpp).
#include "actions/RegistryKey.h"
#include "actions/WouldGo.h"

namespace ovrin {

bool RegValueWouldBeSet(HKEY root, const std::string& path) {
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return false;
    return RegistryKey(root, *clean).IsOpen();
}

}  // namespace ovrin
