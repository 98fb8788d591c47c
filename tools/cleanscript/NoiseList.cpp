#include "tools/cleanscript/NoiseList.h"

#include "script/ScriptText.h"

namespace ovrin::cleanscript {

const NoisePlace kNoisePlaces[] = {
    {"HKEY_CURRENT_USER\\SOFTWARE\\WINE\\*", "Wine's own settings of the user"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\WINE\\*", "Wine's own settings of the machine"},
    {"HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\EXPLORER\\*",
     "the shell's most-recently-used lists, view states and folder caches"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\CRYPTOGRAPHY\\RNG\\*", "the random seed, renewed by the system"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\SHAREDDLLS\\*",
     "the system's counts of shared libraries"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION\\PERFLIB\\*", "performance counters"},
    {"HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\SERVICES\\EVENTLOG\\*", "the event log's own state"},
    {"HKEY_CURRENT_USER\\SOFTWARE\\MICROSOFT\\WINDOWS\\SHELLNOROAM\\*", "the shell's window positions"},
    {"HKEY_CLASSES_ROOT\\LOCAL SETTINGS\\*", "the shell's caches of the user's classes"},
    {"HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\LOCAL SETTINGS\\*", "the shell's caches of the user's classes"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\FONTS\\*",
     "the fonts Wine finds on the host, registered at each start"},
    {"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS NT\\CURRENTVERSION\\FONTS\\*",
     "the fonts Wine finds on the host, registered at each start"},
    {"HKEY_LOCAL_MACHINE\\SYSTEM\\CURRENTCONTROLSET\\CONTROL\\CLASS\\{4D36E968-E325-11CE-BFC1-08002BE10318}\\*"
     "\\DRIVERDATE*",
     "the display driver's date, written anew at each start"},
    {"@W\\TEMP\\*", "temporary files"},
    {"@W\\PREFETCH\\*", "the system's start-up traces"},
    {"@W\\*.LOG", "logs the system writes"},
    {"@W\\INF\\*.PNF", "the system's compiled setup files"},
    {"@W\\SYSTEM32\\WBEM\\*", "the management service's repository"},
    {"@W\\WININIT.BAK", "what the restart did with wininit.ini"},
};
// The header declares the array without a size, so code that includes it needs this count.
const std::size_t kNoisePlaceCount = sizeof kNoisePlaces / sizeof kNoisePlaces[0];

namespace {

// '*' matches any text within one name (never a backslash); everything
// else itself. Small patterns, small paths: a backtracking match will do.
// A pattern that ends in "\*" stands for a key or folder and all below it.
bool MatchesPlace(const std::string& pattern, const std::string& path) {
    const std::size_t length = pattern.size();
    if (length < 2 || pattern.compare(length - 2, 2, "\\*") != 0) return MatchesWithinNames(pattern.c_str(), path.c_str());
    const std::string top = pattern.substr(0, length - 2);
    if (MatchesWithinNames(top.c_str(), path.c_str())) return true;
    for (std::size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', slash + 1)) {
        if (MatchesWithinNames(top.c_str(), path.substr(0, slash).c_str())) return true;
    }
    return false;
}

}  // namespace

bool MatchesWithinNames(const char* pattern, const char* text) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (*pattern == *text) {
            ++pattern;
            ++text;
        } else if (star != nullptr && *resume != '\\') {
            pattern = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

const NoisePlace* FindNoisePlace(const std::string& path, const std::string& windowsFolder) {
    const std::string upper = UpperCopy(path);
    const std::string windows = UpperCopy(windowsFolder);
    for (const NoisePlace& place : kNoisePlaces) {
        std::string pattern = place.pattern;
        if (pattern.compare(0, 2, "@W") == 0) {
            // Without a Windows folder the rest of the pattern would name another place. The
            // folder must come without a closing backslash, as that rest begins with one.
            if (windows.size() < 2) continue;
            pattern = windows + pattern.substr(2);
        }
        // The first match wins, so order decides between overlapping patterns. The pointer leads
        // into the static table and stays valid.
        if (MatchesPlace(pattern, upper)) return &place;
    }
    return nullptr;
}

}  // namespace ovrin::cleanscript
