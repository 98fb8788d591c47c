// The loading sequence: decode the script into a temporary text file, parse
// it through the C runtime's text mode (CR LF and Ctrl-Z handled there),
// delete the temporary file, then learn the Windows and programs folders.
#include <windows.h>

#include <cstdio>

#include "actions/MachineActions.h"
#include "script/CleanupScript.h"
#include "script/SystemFoldersWin32.h"
#include "script/TranscodeScriptFile.h"

namespace ovrin {

namespace {

constexpr DWORD kFolderBufferSize = 780;
const char kTempFileName[] = "OvrinCleanToolTempFile.tmp";

std::string TempFilePath() {
    char buffer[kFolderBufferSize] = {};
    DWORD length = GetTempPathA(kFolderBufferSize, buffer);
    if (length == 0 || length >= kFolderBufferSize) buffer[0] = '\0';
    return std::string(buffer) + kTempFileName;
}

}  // namespace

CleanupScript::CleanupScript() : actions_(MachineActions()) {
    LoadScriptFile();
}

void CleanupScript::LoadScriptFile() {
    scriptPath = kScriptFileName;
    HANDLE source = CreateFileA(scriptPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE) return;

    const std::string tempPath = TempFilePath();
    HANDLE target = CreateFileA(tempPath.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                CREATE_ALWAYS, 0, nullptr);
    TranscodeScriptFile(source, target, true);
    CloseHandle(source);
    if (target != INVALID_HANDLE_VALUE) CloseHandle(target);

    if (std::FILE* stream = std::fopen(tempPath.c_str(), "r")) {
        ParseStream(stream);
        std::fclose(stream);
    }
    DeleteFileA(tempPath.c_str());

    windowsFolder = WindowsFolder();
    programsFolder = ProgramsFolder();
}

}  // namespace ovrin
