#include "actions/MicrosoftFiles.h"

#include <windows.h>

#include <vector>

#include "actions/TreeFileSearch.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

struct Translation {
    WORD language;
    WORD codePage;
};

std::string CompanyIn(const std::vector<BYTE>& block, unsigned long translation) {
    char path[64];
    wsprintfA(path, "\\StringFileInfo\\%08lX\\CompanyName", translation);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(const_cast<BYTE*>(block.data()), path, &value, &length) || value == nullptr) return "";
    const char* begin = static_cast<const char*>(value);
    const char* end = reinterpret_cast<const char*>(block.data() + block.size());
    if (begin < reinterpret_cast<const char*>(block.data()) || begin >= end) return "";
    const char* zero = begin;
    while (zero < end && *zero != 0) ++zero;
    return std::string(begin, zero);
}

}  // namespace

bool NamesMicrosoftAsMaker(const std::string& file) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    if (size == 0) return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return false;
    std::vector<unsigned long> translations = {0x040904B0ul, 0x040904E4ul};
    void* value = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length) && value != nullptr &&
        length >= sizeof(Translation)) {
        const Translation* first = static_cast<const Translation*>(value);
        translations.insert(translations.begin(),
                            static_cast<unsigned long>(first->language) * 65536ul + first->codePage);
    }
    for (unsigned long translation : translations) {
        if (UpperCopy(CompanyIn(block, translation)).find("MICROSOFT") != std::string::npos) return true;
    }
    return false;
}

std::string FirstMicrosoftFileIn(const std::string& folder) { return FirstFileInTree(folder, NamesMicrosoftAsMaker); }

}  // namespace ovrin
