#include "actions/PathLinks.h"

#include <windows.h>

#include "actions/NtFileCalls.h"
#include "actions/Platform.h"
#include "actions/ProtectedFolder.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// In a double-byte code page the second byte of a character can equal a backslash; stepping by
// characters and asking for a width of one keeps such a byte from splitting a name.
bool IsBackslashAt(const std::string& text, std::size_t pos) {
    return text[pos] == '\\' && NextCharAnsi(text, pos) == pos + 1;
}

// Where the first component after the root begins to be looked at: the
// backslash after "X:" or after "\\server\share".
std::size_t RootEnd(const std::string& path) {
    // "C:\a" gives 2. For "\\server\share\x" the second separator after the leading pair is the
    // one before x; a bare share gives the full length, so nothing is examined.
    if (path.compare(0, 2, "\\\\") != 0) return path.size() >= 2 ? 2 : path.size();
    int separators = 0;
    for (std::size_t pos = 2; pos < path.size(); pos = NextCharAnsi(path, pos)) {
        if (IsBackslashAt(path, pos) && ++separators == 2) return pos;
    }
    return path.size();
}

bool IsCompatibilityLink(const std::string& link, std::size_t nameStart) {
    const std::string parent = link.substr(0, nameStart);
    return IsProtectedFolder(parent) && IsProtectedFolder(link);
}

using FinalPathFunction = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);

// The documented call, which asks for the NT name and then maps the drive,
// where the NT name is not to be had.
std::string DocumentedFinalName(HANDLE handle) {
    const auto finalPath = CallAs<FinalPathFunction>(CurrentPlatform().calls.getFinalPathNameByHandle);
    if (finalPath == nullptr) return std::string();
    char buffer[MAX_PATH * 4] = {};
    const DWORD length = finalPath(handle, buffer, sizeof buffer, 0);
    if (length == 0 || length >= sizeof buffer) return std::string();
    std::string text(buffer, length);
    if (text.compare(0, 4, "\\\\?\\") == 0) text.erase(0, 4);
    while (!text.empty() && text.back() == '\\') text.pop_back();
    return UpperCopy(text);
}

// A file or folder opened to be looked at, never changed.
HANDLE OpenToLook(const std::string& path) {
    return CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A name given in its short form has the long one as its final name.
std::string LongName(const std::string& file) {
    WIN32_FIND_DATAA found;
    HANDLE listing = FindFirstFileA(file.c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return std::string();
    FindClose(listing);
    return found.cFileName;
}

}  // namespace

bool WayHoldsLink(const std::string& path, bool withLast, WayAttributes* known) {
    // For "C:\a\b" without the last component, the first round examines "C:\a" and the second
    // reaches the end and returns false; with it, "C:\a\b" is examined too. Each round starts at
    // the backslash where the one before stopped.
    for (std::size_t pos = RootEnd(path); pos < path.size();) {
        std::size_t end = pos + 1;
        while (end < path.size() && !IsBackslashAt(path, end)) end = NextCharAnsi(path, end);
        if (end >= path.size() && !withLast) return false;
        const std::string way = path.substr(0, end);
        const DWORD attributes = known != nullptr ? known->Of(way) : GetFileAttributesA(way.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return false;
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && !IsCompatibilityLink(way, pos)) return true;
        pos = end;
    }
    return false;
}

std::string FinalNameOf(HANDLE handle) {
    const std::wstring path = NtFinalPath(handle);
    return path.empty() ? DocumentedFinalName(handle) : FinalNameFromPath(path);
}

std::string FinalNameFromPath(const std::wstring& path) { return UpperCopy(AnsiFromWide(path)); }

// The wide final path too, for a file whose name the code page cannot
// spell (the tool's own files, OwnFile.h).
DisguisedFileLinks::DisguisedFileLinks(const std::string& folder) {
    if (!CurrentPlatform().fileLinksHideAsFiles) return;
    HANDLE handle = OpenToLook(folder);
    if (handle == INVALID_HANDLE_VALUE) return;
    folderFinal_ = FinalNameOf(handle);
    if (!folderFinal_.empty()) folderPath_ = NtFinalPath(handle);
    CloseHandle(handle);
}

DisguisedFileLinks::DisguisedFileLinks(const OpenedFolder& folder) {
    if (!CurrentPlatform().fileLinksHideAsFiles) return;
    folderFinal_ = folder.FinalName();
    folderPath_ = folder.FinalPath();
}

bool DisguisedFileLinks::IsLink(const std::string& file, const std::string& listedName) const {
    if (folderFinal_.empty()) return false;
    HANDLE handle = OpenToLook(file);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool link = IsLinkOpened(handle, file, listedName);
    CloseHandle(handle);
    return link;
}

bool DisguisedFileLinks::IsLinkOpened(HANDLE opened, const std::string& file, const std::string& listedName,
                                      const std::wstring& wideName) const {
    if (folderFinal_.empty()) return false;
    if (!wideName.empty() && !folderPath_.empty()) {
        const std::wstring final = NtFinalPath(opened);
        return !final.empty() && final != folderPath_ + L"\\" + wideName;
    }
    const std::string final = FinalNameOf(opened);
    if (final.empty()) return false;
    const std::size_t cut = FindLastBackslashAnsi(final);
    if (cut == std::string::npos) return false;
    if (final.compare(0, cut, folderFinal_) != 0 || cut != folderFinal_.size()) return true;
    const std::string finalName = final.substr(cut + 1);
    return finalName != UpperCopy(listedName) && finalName != UpperCopy(LongName(file));
}

}  // namespace ovrin
