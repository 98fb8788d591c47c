// Asking a driver library named by the script to remove its device.
#include <windows.h>

#include <string>

#include "actions/ComponentActions.h"
#include "actions/ComponentFile.h"
#include "actions/ErrorText.h"
#include "actions/Platform.h"
#include "script/CommandOutcome.h"
#include "script/PathRules.h"

namespace ovrin {

namespace {

// The drivers' entry takes one 32-bit flag; the caller pops the argument.
typedef void(__cdecl* RemoveDeviceEntry)(int isNt4OrEarlier);

// NT 4.0 and earlier need the old device removal; Windows 95, 98 and Me
// and Windows 2000 and later do not.
int RemoveDeviceFlag() { return CurrentPlatform().ntUpTo4 ? 1 : 0; }

}  // namespace

void CallRemoveDevice(const std::string& file) {
    if (!IsComponentFileTold(file)) return;
    // With a full path this search order finds the library's own
    // dependencies in its folder first, not in the tool's folder or the
    // working directory.
    HMODULE library = LoadLibraryExA(WithBackslashes(file).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) return ReportOutcome(Outcome::Left, file, "not loaded, " + ErrorText(GetLastError()));
    const RemoveDeviceEntry entry =
        reinterpret_cast<RemoveDeviceEntry>(reinterpret_cast<void*>(GetProcAddress(library, "RemoveDevice")));
    if (entry != nullptr) {
        entry(RemoveDeviceFlag());
        ReportOutcome(Outcome::DeviceRemoved, file);
    } else {
        ReportOutcome(Outcome::Left, file, "no RemoveDevice entry");
    }
    FreeLibrary(library);
}

}  // namespace ovrin
