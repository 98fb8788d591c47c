#include "actions/WidePaths.h"

#include <cstdio>

#include "actions/NtFileCalls.h"
#include "actions/Platform.h"

namespace ovrin {

namespace {

using CommandLineCall = LPWSTR(WINAPI*)();
using FolderCall = DWORD(WINAPI*)(DWORD, LPWSTR);
using PathFormCall = DWORD(WINAPI*)(LPCWSTR, LPWSTR, DWORD);
using AttributesCall = DWORD(WINAPI*)(LPCWSTR);
using CreateFileCall = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);

// The short and long forms by a call that says how long its answer is.
std::wstring PathForm(void* entry, const std::wstring& path) {
    const auto call = CallAs<PathFormCall>(entry);
    if (call == nullptr || path.empty()) return std::wstring();
    const DWORD size = call(path.c_str(), nullptr, 0);
    if (size == 0) return std::wstring();
    std::wstring form(size, L'\0');
    const DWORD length = call(path.c_str(), &form[0], size);
    if (length == 0 || length >= size) return std::wstring();
    form.resize(length);
    return form;
}

std::string CodePoint(unsigned long value) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "<U+%04lX>", value);
    return text;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// The way back tells a look-alike from the letter: NT 4 has no flag that
// keeps WideCharToMultiByte from choosing one.
std::optional<std::string> ExactAnsi(const std::wstring& text) {
    if (text.empty()) return std::string();
    BOOL usedDefault = FALSE;
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault) return std::nullopt;
    std::string ansi(size, '\0');
    if (WideCharToMultiByte(CP_ACP, 0, text.data(), length, &ansi[0], size, nullptr, &usedDefault) != size ||
        usedDefault || WideFromAnsi(ansi) != text) {
        return std::nullopt;
    }
    return ansi;
}

std::string FaithfulText(const std::wstring& text) {
    std::string shown;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t units = 1;
        unsigned long value = text[pos];
        if (IsHighSurrogate(text[pos]) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1])) {
            units = 2;
            value = 0x10000 + ((value - 0xD800) << 10) + (text[pos + 1] - 0xDC00);
        }
        const std::optional<std::string> spelled = ExactAnsi(text.substr(pos, units));
        shown += spelled ? *spelled : CodePoint(value);
        pos += units;
    }
    return shown;
}

std::wstring WideCommandLine() {
    const auto call = CallAs<CommandLineCall>(CurrentPlatform().calls.getCommandLineW);
    const wchar_t* line = call != nullptr ? call() : nullptr;
    return line != nullptr ? std::wstring(line) : std::wstring();
}

std::wstring WideCurrentDirectory() {
    const auto call = CallAs<FolderCall>(CurrentPlatform().calls.getCurrentDirectoryW);
    if (call == nullptr) return std::wstring();
    const DWORD size = call(0, nullptr);
    if (size == 0) return std::wstring();
    std::wstring folder(size, L'\0');
    const DWORD length = call(size, &folder[0]);
    if (length == 0 || length >= size) return std::wstring();
    folder.resize(length);
    return folder;
}

std::wstring WideShortPath(const std::wstring& path) { return PathForm(CurrentPlatform().calls.getShortPathNameW, path); }

std::wstring WideLongPath(const std::wstring& path) { return PathForm(CurrentPlatform().calls.getLongPathNameW, path); }

DWORD WideFileAttributes(const std::wstring& path) {
    const auto call = CallAs<AttributesCall>(CurrentPlatform().calls.getFileAttributesW);
    if (call == nullptr) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return INVALID_FILE_ATTRIBUTES;
    }
    return call(path.c_str());
}

HANDLE CreateFileWide(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition, DWORD flags) {
    const auto call = CallAs<CreateFileCall>(CurrentPlatform().calls.createFileW);
    if (call == nullptr) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return INVALID_HANDLE_VALUE;
    }
    return call(path.c_str(), access, sharing, nullptr, disposition, flags, nullptr);
}

// Where short names are off, the system gives the long path back, which
// then does not spell either.
std::optional<std::string> ReachingAnsi(const std::wstring& path) {
    const std::optional<std::string> exact = ExactAnsi(path);
    if (exact) return exact;
    const std::wstring shortPath = WideShortPath(path);
    if (shortPath.empty()) return std::nullopt;
    return ExactAnsi(shortPath);
}

std::string ShownPath(const std::wstring& path) {
    const std::optional<std::string> exact = ExactAnsi(path);
    if (exact) return *exact;
    const std::optional<std::string> reaching = ReachingAnsi(path);
    const std::string faithful = FaithfulText(path);
    return reaching ? *reaching + " (" + faithful + ")" : faithful;
}

std::string ShownAnsiPath(const std::string& path) {
    const std::wstring longPath = WideLongPath(WideFromAnsi(path));
    if (longPath.empty() || ExactAnsi(longPath)) return path;
    return path + " (" + FaithfulText(longPath) + ")";
}

}  // namespace ovrin
