/*
 * Holds a registry key open for the life of an object and lists subkey and value names by rising
 * index. EnumSubkeyNames collects copies of the names first, so a caller may delete subkeys while
 * going through the list without shifting the index.
 */
#include "actions/RegistryKey.h"

namespace ovrin {

namespace {

const DWORD kNameBufferSize = 256;

}  // namespace

RegistryKey::RegistryKey(HKEY root, const std::string& path, REGSAM access, DWORD options) {
    // A section that has named no root key passes the null handle.
    if (root == nullptr) return;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), options, access, &key) == ERROR_SUCCESS) key_ = key;
}

RegistryKey::~RegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
}

std::vector<std::string> EnumSubkeyNames(HKEY key, DWORD lengthOffered) {
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[kNameBufferSize] = {};
        // The call overwrites length with the length of the name found, so it is set anew each
        // round. lengthOffered must not exceed kNameBufferSize.
        DWORD length = lengthOffered;
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        names.push_back(name);
    }
    return names;
}

bool EnumValueName(HKEY key, DWORD index, std::string& name) {
    char buffer[kNameBufferSize] = {};
    DWORD length = kNameBufferSize - 1;
    const LONG result =
        RegEnumValueA(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    name = buffer;
    return result == ERROR_SUCCESS;
}

}  // namespace ovrin
