#include "script/SystemOwnFolders.h"

namespace ovrin {

namespace {

const char* const kWindowsNames[] = {
    "SYSTEM", "SYSTEM32", "SYSWOW64", "COMMAND", "CONFIG", "CURSORS", "DRIVERS", "FONTS", "HELP", "INF",
    "MEDIA", "PROFILES", "TEMP", "ALL USERS", "START MENU", "DESKTOP", "APPLICATION DATA", "FAVORITES",
    "SENDTO", "RECENT", "NETHOOD", "PRINTHOOD", "COOKIES", "HISTORY", "SHELLNEW", "PIF", "SPOOL",
    "TASKS", "WINSXS", "ASSEMBLY", "INSTALLER", "REPAIR", "SYSBCKUP", "WEB", "RESOURCES", "IME",
    "GLOBALIZATION", "SERVICEPROFILES", "MY DOCUMENTS", "LOCAL SETTINGS", "DOWNLOADED PROGRAM FILES",
    "TEMPORARY INTERNET FILES", "OFFLINE WEB PAGES", "REGISTRATION", "SECURITY", "LOGS", "DEBUG",
    "APPPATCH", "BOOT", "DRIVER CACHE", "MICROSOFT.NET", "MINIDUMP", "PANTHER", "PCHEALTH", "PREFETCH",
    "SCHEMAS", "SERVICEPACKFILES", "SOFTWAREDISTRIBUTION", "SYSTEMAPPS", "SYSTEMRESOURCES",
};

// Drivers, the registry's hives, the print spooler, WMI, the catalogues of
// signed files and the like.
const char* const kSystemNames[] = {
    "DRIVERS", "DRIVERS\\ETC", "DRIVERSTORE", "CONFIG", "SPOOL", "WBEM", "CATROOT", "CATROOT2", "DLLCACHE",
    "INF", "IOSUBSYS", "VMM32", "COLOR", "VIEWERS", "SHELLEXT", "LOGFILES", "GROUPPOLICY", "RAS", "SETUP",
    "OOBE", "MUI", "TASKS", "MICROSOFT", "WINEVT", "CODEINTEGRITY",
};

const char* const kCommonNames[] = {"SYSTEM", "MICROSOFT SHARED"};

template <std::size_t N>
constexpr OwnFolderNames Names(const char* const (&names)[N]) {
    return OwnFolderNames{names, N};
}

}  // namespace

const OwnFolderNames kWindowsOwnFolders = Names(kWindowsNames);
const OwnFolderNames kSystemOwnFolders = Names(kSystemNames);
const OwnFolderNames kCommonOwnFolders = Names(kCommonNames);

void AddOwnFolders(const std::string& folder, const OwnFolderNames& names, std::vector<std::string>& out) {
    if (folder.empty()) return;
    for (std::size_t i = 0; i < names.count; ++i) out.push_back(folder + "\\" + names.names[i]);
}

}  // namespace ovrin
