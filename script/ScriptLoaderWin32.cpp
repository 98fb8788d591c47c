// The loading sequence: the script file is read in chunks, decoded in
// memory and parsed as it arrives, then the Windows and programs folders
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

}  // namespace

void CleanupScript::LoadScriptFile() {
    scriptPath = kScriptFileName;
    HANDLE source = CreateFileA(scriptPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE) return;
    ParseScriptFile(source, *this);
    CloseHandle(source);

    windowsFolder = WindowsFolder();
    programsFolder = ProgramsFolder();
}

}  // namespace ovrin
