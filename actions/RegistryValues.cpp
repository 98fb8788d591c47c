// Writing registry values into keys that already exist. A link on the
// way to the key, or the key itself a link, leaves the value unwritten,
// as the key commands leave such a key: what lies beyond is another key.
#include <windows.h>

#include <cstring>
#include <string>

#include "actions/GuardedKey.h"
#include "actions/RegistryActions.h"
#include "script/CommandOutcome.h"

namespace ovrin {

namespace {

const std::size_t kValueBufferSize = 260;

}  // namespace

void ReplaceRegValue(HKEY root, const std::string& path, const std::string& valueName,
                     DWORD type, const BYTE* data, DWORD size) {
    GuardedKey(root, path, KEY_WRITE).WriteValue(valueName, type, data, size, Outcome::Changed);
}

void SetRegValue(HKEY root, const std::string& path, const std::string& valueName,
                 const std::string& data) {
    BYTE bytes[kValueBufferSize] = {};
    DWORD type = REG_SZ;
    DWORD size = 0;
    if (!data.empty() && data[0] >= '1' && data[0] <= '9') {
        const DWORD number = static_cast<DWORD>(data[0] - '0');
        std::memcpy(bytes, &number, sizeof number);  // little-endian on x86
        type = REG_DWORD;
        size = sizeof number;
    } else {
        // Longer texts are cut to what the buffer holds with its zero byte.
        const std::size_t length = data.size() < kValueBufferSize ? data.size() : kValueBufferSize - 1;
        std::memcpy(bytes, data.data(), length);
        size = static_cast<DWORD>(length + 1);
    }
    GuardedKey(root, path).WriteValue(valueName, type, bytes, size, Outcome::Changed);
}

}  // namespace ovrin
