#include "script/SystemOwnFolders.h"

#include <utility>

namespace ovrin {

namespace {

// What the system's own set (SystemSet.h) does not show: Wine makes none
// of these.
const char* const kWindowsNames[] = {
    "SYSWOW64", "CONFIG", "CURSORS", "DRIVERS", "MEDIA", "PROFILES", "ALL USERS", "START MENU", "DESKTOP",
    "APPLICATION DATA", "FAVORITES", "SENDTO", "RECENT", "NETHOOD", "PRINTHOOD", "COOKIES", "HISTORY",
    "SHELLNEW", "PIF", "SPOOL", "ASSEMBLY", "INSTALLER", "REPAIR", "SYSBCKUP", "WEB", "IME",
    "SERVICEPROFILES", "MY DOCUMENTS", "LOCAL SETTINGS", "DOWNLOADED PROGRAM FILES",
    "TEMPORARY INTERNET FILES", "OFFLINE WEB PAGES", "REGISTRATION", "SECURITY", "DEBUG",
    "APPPATCH", "BOOT", "DRIVER CACHE", "MICROSOFT.NET", "MINIDUMP", "PANTHER", "PCHEALTH", "PREFETCH",
    "SCHEMAS", "SERVICEPACKFILES", "SOFTWAREDISTRIBUTION", "SYSTEMAPPS", "SYSTEMRESOURCES",
};

// Drivers, the registry's hives, the print spooler, WMI, the catalogues of
// signed files and the like. The system's own set shows some of them in
// SYSTEM32; in the 95 family's SYSTEM, which Wine's prefix leaves nearly
// empty, none, so all stay here.
const char* const kSystemNames[] = {
    "DRIVERS", "DRIVERS\\ETC", "DRIVERSTORE", "CONFIG", "SPOOL", "WBEM", "CATROOT", "CATROOT2", "DLLCACHE",
    "INF", "IOSUBSYS", "VMM32", "COLOR", "VIEWERS", "SHELLEXT", "LOGFILES", "GROUPPOLICY", "RAS", "SETUP",
    "OOBE", "MUI", "TASKS", "MICROSOFT", "WINEVT", "CODEINTEGRITY",
};

template <std::size_t N>
constexpr OwnFolderNames Names(const char* const (&names)[N]) {
    return OwnFolderNames{names, N};
}

}  // namespace

const OwnFolderNames kWindowsOwnFolders = Names(kWindowsNames);
const OwnFolderNames kSystemOwnFolders = Names(kSystemNames);

void AddOwnFolders(const std::string& folder, const OwnFolderNames& names, std::vector<std::string>& out) {
    if (folder.empty()) return;
    for (std::size_t i = 0; i < names.count; ++i) out.push_back(folder + "\\" + names.names[i]);
}

void AddSystemSetFolders(const SystemRootTexts& roots, std::vector<std::string>& out) {
    const std::pair<SystemRoot, const std::string*> named[] = {
        {SystemRoot::Windows, &roots.windows},
        {SystemRoot::ProgramFiles, &roots.programFiles},
        {SystemRoot::CommonFiles, &roots.commonFiles},
    };
    for (const auto& root : named) {
        if (root.second->empty()) continue;
        for (const std::string& relative : SystemFolders(root.first)) out.push_back(*root.second + "\\" + relative);
    }
}

}  // namespace ovrin
