// Registry probes and the string lookup of the install-folder search. They
// open keys with full access like the actions, so a key the user may only
// read counts as absent.
#include <windows.h>

#include <string>

#include "actions/RegistryActions.h"
#include "actions/RegistryKey.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

const DWORD kNameBufferSize = 256;
const DWORD kDataBufferSize = 1024;

}  // namespace

int RegKeyExists(HKEY root, const std::string& path) {
    RegistryKey key(root, path);
    return key.IsOpen() ? 1 : 0;
}

int RegValueExists(HKEY root, const std::string& path, const std::string& name) {
    RegistryKey key(root, path);
    if (!key.IsOpen()) return 0;
    const std::string wanted = UpperCopy(name);
    std::string found;
    for (DWORD index = 0; EnumValueName(key.Handle(), index, found); ++index) {
        if (UpperCopy(found) == wanted) return 1;
    }
    return 0;
}

std::string ReadRegString(HKEY root, const std::string& path, const std::string& name) {
    if (path.empty()) return std::string();
    const std::string wanted = UpperCopy(name);
    RegistryKey key(root, path);
    if (!key.IsOpen()) return std::string();
    for (DWORD index = 0;; ++index) {
        char valueName[kNameBufferSize] = {};
        DWORD nameLength = kNameBufferSize - 1;
        DWORD type = 0;
        // One byte more than offered, so the text always ends in a zero.
        BYTE data[kDataBufferSize] = {};
        DWORD dataLength = kDataBufferSize - 1;
        if (RegEnumValueA(key.Handle(), index, valueName, &nameLength, nullptr, &type, data,
                          &dataLength) != ERROR_SUCCESS) {
            return std::string();
        }
        if (UpperCopy(valueName) == wanted) {
            return type == REG_SZ ? std::string(reinterpret_cast<const char*>(data)) : std::string();
        }
    }
}

}  // namespace ovrin
