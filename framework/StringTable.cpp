// LoadStringA does not follow the thread's language everywhere (Windows 95
// takes the system's, Windows 2000 and later the user interface language),
// so the block of sixteen texts is looked up with FindResourceExA in the
// language chosen here.
#include "framework/StringTable.h"

#include <windows.h>

#include <vector>

namespace ovrin {

namespace {

const unsigned int kTextsPerBlock = 16;

WORD TextLanguage() {
    const LANGID thread = LANGIDFROMLCID(GetThreadLocale());
    if (PRIMARYLANGID(thread) == LANG_GERMAN) return MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
    return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

// A block is sixteen counted UTF-16 texts in a row; `end` guards a
// damaged block.
std::wstring TextInBlock(const WCHAR* block, const WCHAR* end, unsigned int index) {
    const WCHAR* cursor = block;
    for (unsigned int skipped = 0; skipped < index; ++skipped) {
        if (cursor >= end) return std::wstring();
        cursor += 1 + *cursor;
    }
    if (cursor >= end || cursor + 1 + *cursor > end) return std::wstring();
    return std::wstring(cursor + 1, *cursor);
}

std::string ToAnsi(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, buffer.data(), size, nullptr, nullptr);
    return std::string(buffer.data(), buffer.size());
}

}  // namespace

std::string LoadResourceString(unsigned int id) {
    HMODULE module = GetModuleHandleA(nullptr);
    const WORD block = static_cast<WORD>(id / kTextsPerBlock + 1);
    HRSRC found = FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA(block), TextLanguage());
    if (found == nullptr) return std::string();
    HGLOBAL loaded = LoadResource(module, found);
    const WCHAR* data = loaded != nullptr ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
    if (data == nullptr) return std::string();
    const DWORD bytes = SizeofResource(module, found);
    return ToAnsi(TextInBlock(data, data + bytes / sizeof(WCHAR), id % kTextsPerBlock));
}

}  // namespace ovrin
