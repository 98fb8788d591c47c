#include "app/LogHead.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "actions/WidePaths.h"
#include "app/RunLog.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"
#include "script/CleanupScript.h"
#include "script/ScriptCodec.h"

namespace ovrin {

namespace {

std::string LocalTime() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    char text[32] = {};
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

std::string WindowsVersion() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return "unknown";
    const bool nt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // The 95 family keeps the version in the build number's high word.
    const DWORD build = nt ? info.dwBuildNumber : info.dwBuildNumber & 0xFFFF;
    return std::string(nt ? "NT family " : "95 family ") + std::to_string(info.dwMajorVersion) + "." +
           std::to_string(info.dwMinorVersion) + ", build " + std::to_string(build) +
           (info.szCSDVersion[0] != '\0' ? std::string(", ") + info.szCSDVersion : std::string());
}

std::string UserName() {
    char name[257] = {};
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? std::string(name) : std::string("unknown");
}

// On the NT family as the system holds it: the ANSI call gives '?' for a
// letter the code page lacks.
std::string WorkingFolder() {
    const std::wstring wide = WideCurrentDirectory();
    if (!wide.empty()) return ShownPath(wide);
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    return length > 0 && length <= MAX_PATH ? std::string(folder, length) : std::string("unknown");
}

}  // namespace

void LogToolHead() {
    if (ActiveLog() == nullptr) return;
    LogLine(LoadResourceString(IDS_VERSION_LINE));
    LogLine("Started: " + LocalTime());
    LogLine("Windows: " + WindowsVersion());
    LogLine("User: " + UserName());
    LogLine("Working folder: " + WorkingFolder());
    const std::wstring wide = WideCommandLine();
    const char* commandLine = GetCommandLineA();
    LogLine("Command line: " + (!wide.empty() ? FaithfulText(wide) : std::string(commandLine != nullptr ? commandLine : "")));
}

// The form is told by the first byte, as the loader's decoder tells it.
void LogScriptFile() {
    if (ActiveLog() == nullptr) return;
    HANDLE file = CreateFileA(kScriptFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        LogLine(std::string("Script: ") + kScriptFileName + " cannot be read, error " + std::to_string(GetLastError()));
        return;
    }
    const DWORD size = GetFileSize(file, nullptr);
    std::uint8_t first = 0;
    DWORD got = 0;
    const bool read = ReadFile(file, &first, 1, &got, nullptr) && got == 1;
    CloseHandle(file);
    ScriptDecoder decoder;
    std::uint8_t out = 0;
    if (read) decoder.Transform(&first, 1, &out);
    LogLine(std::string("Script: ") + kScriptFileName + ", " + (decoder.IsScrambled() ? "scrambled" : "plain") + ", " +
            std::to_string(size) + " bytes");
}

void LogScriptUnreadable(unsigned long error) {
    LogLine(std::string("The script ") + kScriptFileName + " is there but cannot be read (error " +
            std::to_string(error) + "): nothing was changed.");
}

}  // namespace ovrin
