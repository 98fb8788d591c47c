// The decision of UnregisterServer and CallRemoveDevice: both run
// only what passes IsComponentFile (ComponentFile.cpp).
#include "actions/ComponentFile.h"
#include "actions/WouldGo.h"

namespace ovrin {

bool ComponentWouldRun(const std::string& file, GuardVerdict* why) { return IsComponentFile(file, why); }

}  // namespace ovrin
