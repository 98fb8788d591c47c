#include "actions/ListValueTexts.h"

namespace ovrin {

bool ReadListValue(HKEY key, const std::string& valueName, DWORD& type, std::vector<BYTE>& data) {
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    data.assign(size, 0);
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return false;
    data.resize(size < data.size() ? size : data.size());
    return true;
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

}  // namespace ovrin
