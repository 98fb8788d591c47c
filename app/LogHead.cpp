#include "app/LogHead.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "actions/AccountCalls.h"
#include "actions/ErrorText.h"
#include "actions/WidePaths.h"
#include "app/RunLog.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"
#include "script/CleanupScript.h"
#include "script/Crc32.h"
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
    // GetVersionExA reads this size to learn which structure it was given, and fails when it is
    // not set.
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return "unknown";
    const bool nt = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // The 95 family keeps the version in the build number's high word.
    const DWORD build = nt ? info.dwBuildNumber : info.dwBuildNumber & 0xFFFF;
    // Gives for example "NT family 5.1, build 2600, Service Pack 3"; the service pack part goes
    // when its text is empty. In the 95 family a raw build number of 0x040003B6 is cut to 0x03B6,
    // which is 950.
    return std::string(nt ? "NT family " : "95 family ") + std::to_string(info.dwMajorVersion) + "." +
           std::to_string(info.dwMinorVersion) + ", build " + std::to_string(build) +
           (info.szCSDVersion[0] != '\0' ? std::string(", ") + info.szCSDVersion : std::string());
}

std::string UserName() {
    // Room for the longest Windows user name, 256 characters, and its closing null.
    char name[257] = {};
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? std::string(name) : std::string("unknown");
}

std::string ComputerName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? std::string(name) : std::string("unknown");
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
    LogHeadLine(LoadResourceString(IDS_VERSION_LINE));
    LogHeadLine("Started: " + LocalTime());
    LogHeadLine("Windows: " + WindowsVersion());
    LogHeadLine("Computer: " + ComputerName());
    LogHeadLine("User: " + UserName());
    LogHeadLine("Administrator rights: " + AdministratorRightsText());
    LogHeadLine("Working folder: " + WorkingFolder());
    const std::wstring wide = WideCommandLine();
    const char* commandLine = GetCommandLineA();
    LogHeadLine("Command line: " +
                (!wide.empty() ? FaithfulText(wide) : std::string(commandLine != nullptr ? commandLine : "")));
    LogScriptFile();
}

namespace {

struct ScriptFileSum {
    DWORD size = 0;
    std::uint32_t crc = 0;
    bool scrambled = false;
    DWORD error = 0;  // the read's, when it failed
};

// The sum is of the bytes as they are stored, scrambled or not, so that it
// can be checked against the file handed out. The form is told by the
// first byte, as the loader's decoder tells it.
ScriptFileSum SumScriptFile(HANDLE file) {
    ScriptFileSum sum;
    Crc32 crc;
    ScriptDecoder decoder;
    std::uint8_t buffer[16384];
    bool first = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            sum.error = GetLastError();
            break;
        }
        if (got == 0) break;
        if (first) {
            std::uint8_t out = 0;
            decoder.Transform(buffer, 1, &out);
            first = false;
        }
        crc.Add(buffer, got);
        sum.size += got;
    }
    sum.crc = crc.Value();
    sum.scrambled = decoder.IsScrambled();
    return sum;
}

std::string Hex8(std::uint32_t value) {
    char text[12] = {};
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

void LogScriptFile() {
    if (ActiveLog() == nullptr) return;
    const std::string head = std::string("Script: ") + kScriptFileName;
    HANDLE file = CreateFileA(kScriptFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Why is said once, by the line that ends the run.
        LogHeadLine(head + (error == ERROR_FILE_NOT_FOUND ? " is not in the working folder" : " cannot be read"));
        return;
    }
    const ScriptFileSum sum = SumScriptFile(file);
    CloseHandle(file);
    if (sum.error != 0) {
        LogHeadLine(head + " cannot be read");
        return;
    }
    LogHeadLine(head + ", " + (sum.scrambled ? "scrambled" : "plain") + ", " + std::to_string(sum.size) +
                " bytes, CRC-32 " + Hex8(sum.crc));
}

void LogScriptUnreadable(unsigned long error) {
    LogLine(std::string("The script ") + kScriptFileName + " is there but cannot be read (" + ErrorText(error) +
            "): nothing was changed.");
}

}  // namespace ovrin
