// Reading the file-version text of a file's version resource, in the
// language and code page of its first translation.
#include <windows.h>

#include <string>
#include <vector>

#include "actions/ComponentActions.h"
#include "script/PathRules.h"

namespace ovrin {

namespace {

struct Translation {
    WORD language;
    WORD codePage;
};

// The text at `pointer`, ending at its zero or at the end of the block.
std::string TextInBlock(const std::vector<BYTE>& block, const void* pointer) {
    const BYTE* begin = static_cast<const BYTE*>(pointer);
    const BYTE* end = block.data() + block.size();
    if (begin < block.data() || begin >= end) return std::string();
    const BYTE* zero = begin;
    while (zero < end && *zero != 0) ++zero;
    return std::string(begin, zero);
}

std::string QueryFileVersion(std::vector<BYTE>& block) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) ||
        value == nullptr || length < sizeof(Translation)) {
        return std::string();
    }
    const Translation* first = static_cast<const Translation*>(value);
    char path[64];
    wsprintfA(path, "\\StringFileInfo\\%08lX\\FileVersion",
              static_cast<unsigned long>(first->language) * 65536ul + first->codePage);
    value = nullptr;
    length = 0;
    if (!VerQueryValueA(block.data(), path, &value, &length) || value == nullptr) {
        return std::string();
    }
    return TextInBlock(block, value);
}

}  // namespace

// A relative name would be looked for along the search path, so it reads
// only a plain absolute path, as every file probe does.
std::string GetFileVersionText(const std::string& file) {
    if (RefusePath(file) != PathRefusal::None) return std::string();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    if (size == 0) return std::string();
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return std::string();
    return QueryFileVersion(block);
}

}  // namespace ovrin
