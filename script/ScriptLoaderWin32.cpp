// The loading sequence: the script file is read in chunks, decoded in
// memory and parsed as it arrives, and the Windows and programs folders
// are looked up. No temporary file is written or read: what the temporary
// folder holds can never be taken for the script.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "script/CleanupScript.h"
#include "script/ScriptCodec.h"
#include "script/ScriptTextParser.h"
#include "script/SystemFoldersWin32.h"

namespace ovrin {

namespace {

constexpr DWORD kChunkSize = 64 * 1024;

// A read error ends the text where it happened, as the end of the file does.
void ParseScriptFile(HANDLE source, CleanupScript& script) {
    std::vector<std::uint8_t> buffer(kChunkSize);
    ScriptDecoder decoder;
    ScriptTextParser parser(script);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(source, buffer.data(), kChunkSize, &got, nullptr) || got == 0) break;
        const std::size_t produced = decoder.Transform(buffer.data(), got, buffer.data());
        parser.Feed(reinterpret_cast<const char*>(buffer.data()), produced);
    }
    parser.Finish();
}

// The folder look-ups wait on the shell (the first GetDesktopWindow makes
// the desktop window) and need nothing from the text, so they run on a
// thread of their own while the text is parsed.
struct FolderTexts {
    std::string windows;
    std::string programs;
};

DWORD WINAPI LookUpFolders(LPVOID parameter) {
    FolderTexts& folders = *static_cast<FolderTexts*>(parameter);
    folders.windows = WindowsFolder();
    folders.programs = ProgramsFolder();
    return 0;
}

}  // namespace

void CleanupScript::LoadScriptFile() {
    scriptPath = kScriptFileName;
    HANDLE source = CreateFileA(scriptPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE) return;

    FolderTexts folders;
    DWORD threadId = 0;  // Windows 95 fails CreateThread when it is given no place for the id
    HANDLE lookUp = CreateThread(nullptr, 0, &LookUpFolders, &folders, 0, &threadId);
    ParseScriptFile(source, *this);
    CloseHandle(source);
    if (lookUp != nullptr) {
        WaitForSingleObject(lookUp, INFINITE);
        CloseHandle(lookUp);
    } else {
        LookUpFolders(&folders);
    }
    windowsFolder = folders.windows;
    programsFolder = folders.programs;
}

}  // namespace ovrin
