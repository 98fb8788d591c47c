// Removing an entry from a list value (REG_MULTI_SZ), or deleting a
// single-text value that equals the entry or is empty.
#include <windows.h>

#include <mbstring.h>

#include <string>
#include <vector>

#include "actions/RegistryActions.h"
#include "actions/RegistryGuard.h"
#include "actions/RegistryLinks.h"

namespace ovrin {

namespace {

bool SameTextCaseBlind(const std::string& a, const std::string& b) {
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()),
                    reinterpret_cast<const unsigned char*>(b.c_str())) == 0;
}

// The list's texts up to the first empty one. Stored data need not end in
// zero bytes, so nothing beyond `size` is read: a last text without its
// zero ends at the end of the data.
std::vector<std::string> SplitList(const std::vector<BYTE>& data) {
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (start < data.size() && data[start] != 0) {
        std::size_t end = start;
        while (end < data.size() && data[end] != 0) ++end;
        texts.emplace_back(data.begin() + start, data.begin() + end);
        start = end + 1;
    }
    return texts;
}

std::string FirstText(const std::vector<BYTE>& data) {
    std::size_t end = 0;
    while (end < data.size() && data[end] != 0) ++end;
    return std::string(data.begin(), data.begin() + end);
}

void RemoveListItem(HKEY root, const std::string& path, HKEY key, const std::string& valueName,
                    const std::vector<BYTE>& data, const std::string& item) {
    std::string kept;
    for (const std::string& text : SplitList(data)) {
        if (!SameTextCaseBlind(text, item)) kept += text + '\0';
    }
    if (kept.empty()) {
        RegDeleteValueA(key, valueName.c_str());
        return;
    }
    kept += '\0';
    ReplaceRegValue(root, path, valueName, REG_MULTI_SZ,
                    reinterpret_cast<const BYTE*>(kept.data()), static_cast<DWORD>(kept.size()));
}

}  // namespace

void RemoveMultiStringItem(HKEY root, const std::string& path, const std::string& valueName,
                           const std::string& item) {
    const std::optional<std::string> clean = GuardValueKey(root, path);
    if (!clean) return;
    // As for the key commands, a link on the way leads to a key the
    // script never named.
    UnlinkedKey key(root, *clean, KEY_ALL_ACCESS);
    if (key.Handle() == nullptr) return;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.Handle(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return;
    }
    std::vector<BYTE> data(size);
    if (RegQueryValueExA(key.Handle(), valueName.c_str(), nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS) {
        return;
    }
    data.resize(size < data.size() ? size : data.size());
    if (type == REG_MULTI_SZ) {
        RemoveListItem(root, *clean, key.Handle(), valueName, data, item);
    } else if (type == REG_SZ) {
        const std::string text = FirstText(data);
        if (text.empty() || SameTextCaseBlind(text, item)) RegDeleteValueA(key.Handle(), valueName.c_str());
    }
}

}  // namespace ovrin
