// Writing registry values into keys that already exist. A link on the
// way to the key, or the key itself a link, leaves the value unwritten,
// as the key commands leave such a key: what lies beyond is another key.
#include <windows.h>

#include <cstring>
#include <string>

#include "actions/RegistryActions.h"
#include "actions/RegistryGuard.h"
#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "script/CommandOutcome.h"

namespace ovrin {

namespace {

const std::size_t kValueBufferSize = 260;

}  // namespace

void ReplaceRegValue(HKEY root, const std::string& path, const std::string& valueName,
                     DWORD type, const BYTE* data, DWORD size) {
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return;
    UnlinkedKey key(root, *clean, KEY_WRITE);
    if (key.Handle() == nullptr) return;
    // RegSetValueExA replaces data and type in one step; deleting the value
    // first would lose the whole list whenever the write then failed.
    RegSetValueExA(key.Handle(), valueName.c_str(), 0, type, data, size);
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
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return;
    // A link on the way, or the key itself a link, is another key.
    UnlinkedKey key(root, *clean, KEY_ALL_ACCESS);
    const LONG result = key.Handle() != nullptr
                            ? RegSetValueExA(key.Handle(), valueName.c_str(), 0, type, bytes, size)
                            : ERROR_FILE_NOT_FOUND;
    const std::string text = KeyText(root, *clean) + ", value \"" + valueName + "\"";
    if (result == ERROR_SUCCESS) ReportOutcome(Outcome::Changed, text);
    else ReportOutcome(Outcome::Left, text, "not written, error " + std::to_string(result));
}

}  // namespace ovrin
