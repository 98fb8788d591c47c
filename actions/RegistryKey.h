// A registry key opened for one operation and closed when the holder goes
// out of scope, plus the name enumerations the registry operations share.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin {

class RegistryKey {
public:
    // A key that exists but refuses `access` stays closed, exactly like a
    // missing key: on NT a user without administrator rights often may read
    // a machine-wide key but not open it with full access.
    RegistryKey(HKEY root, const std::string& path, REGSAM access = KEY_ALL_ACCESS,
                DWORD options = 0);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool IsOpen() const { return key_ != nullptr; }
    HKEY Handle() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Subkey names from index 0 up to the first call that fails, for any reason:
// a name too long for the 256-byte buffer ends the list as the end does.
std::vector<std::string> EnumSubkeyNames(HKEY key, DWORD lengthOffered);

// The name of the value at `index` (name only, 255 bytes offered); false
// when the call fails. The buffer is zero-filled first, so `name` holds
// whatever the call left in it either way.
bool EnumValueName(HKEY key, DWORD index, std::string& name);

}  // namespace ovrin
