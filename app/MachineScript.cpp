#include "app/MachineScript.h"

#include "actions/MachineActions.h"

namespace ovrin {

// The loader's fopen shares the file for reading and writing, as this does.
DWORD ScriptReadError() {
    HANDLE file = CreateFileA(kScriptFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    char first = 0;
    DWORD got = 0;
    const DWORD error = ReadFile(file, &first, 1, &got, nullptr) ? 0 : GetLastError();
    CloseHandle(file);
    return error;
}

CleanupScript LoadMachineScript() {
    CleanupScript script(MachineActions());
    script.LoadScriptFile();
    return script;
}

}  // namespace ovrin
