#include "actions/FolderIdentity.h"

#include <map>
#include <vector>

#include "script/AdminShare.h"
#include "script/PathRules.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

const DWORD kPathBufferSize = 1024;

bool IsSingle(const std::string& text, std::size_t pos) { return NextCharAnsi(text, pos) == pos + 1; }

// Doubled backslashes read as one (a share keeps its leading pair), none
// at the end.
std::string SingleBackslashes(const std::string& full) {
    std::string out;
    for (std::size_t pos = 0; pos < full.size(); pos = NextCharAnsi(full, pos)) {
        const bool backslash = IsSingle(full, pos) && full[pos] == '\\';
        if (backslash && pos > 1 && !out.empty() && out.back() == '\\') continue;
        out.append(full, pos, NextCharAnsi(full, pos) - pos);
    }
    while (out.size() > 2 && out.back() == '\\') out.pop_back();
    if (out.size() == 3 && out[1] == ':') out.pop_back();
    return out;
}

// Where the components after the root begin ("C:\" or "\\server\share\").
std::size_t RootLength(const std::string& normal) {
    if (normal.compare(0, 2, "\\\\") != 0) return normal.size() >= 2 ? 2 : normal.size();
    const std::size_t server = FindBackslashAnsi(normal, 2);
    if (server == std::string::npos) return normal.size();
    const std::size_t share = FindBackslashAnsi(normal, server + 1);
    return share == std::string::npos ? normal.size() : share;
}

// Windows 95 has no GetLongPathNameA: one listing per component that may
// be a short name. A short name always holds '~'; any other component is
// already its own long name, letter case aside.
std::string WithLongNames(const std::string& normal) {
    std::string out = normal.substr(0, RootLength(normal));
    std::size_t pos = out.size();
    while (pos < normal.size()) {
        std::size_t end = FindBackslashAnsi(normal, pos + 1);
        if (end == std::string::npos) end = normal.size();
        std::string component = normal.substr(pos + 1, end - pos - 1);
        if (component.find('~') != std::string::npos && component.find_first_of("*?") == std::string::npos) {
            WIN32_FIND_DATAA found;
            HANDLE listing = FindFirstFileA((out + "\\" + component).c_str(), &found);
            if (listing != INVALID_HANDLE_VALUE) {
                FindClose(listing);
                const std::string longName = found.cFileName;
                if (longName.find('?') == std::string::npos) component = longName;
            }
        }
        out += "\\" + component;
        pos = end;
    }
    return out;
}

// The serial number of each volume root asked for, kept for the process:
// the walk asks for it before it enters every folder, and each ask costs a
// round trip to the volume (under Wine about half a millisecond). Only
// numbers read are kept, so a drive that was not ready is asked again.
class VolumeSerials {
public:
    VolumeSerials() { InitializeCriticalSection(&lock_); }
    VolumeSerials(const VolumeSerials&) = delete;
    VolumeSerials& operator=(const VolumeSerials&) = delete;

    DWORD Of(const std::string& root) {
        EnterCriticalSection(&lock_);
        const auto known = serials_.find(root);
        DWORD serial = known != serials_.end() ? known->second : 0;
        LeaveCriticalSection(&lock_);
        if (serial != 0) return serial;
        if (!GetVolumeInformationA(root.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) return 0;
        if (serial == 0) return 0;
        EnterCriticalSection(&lock_);
        serials_[root] = serial;
        LeaveCriticalSection(&lock_);
        return serial;
    }

private:
    CRITICAL_SECTION lock_;
    std::map<std::string, DWORD> serials_;
};

DWORD VolumeSerialOf(const std::string& root) {
    static VolumeSerials serials;  // for the whole process
    return serials.Of(root);
}

}  // namespace

bool CanReadFolderIds() { return (GetVersion() & 0x80000000u) == 0; }

bool ReadFolderId(const std::string& path, FolderId& id) {
    if (!CanReadFolderIds()) return false;
    // "C:" opened is the current folder of C:, not its root.
    const std::string opened = IsRootNormal(path) && !path.empty() && path.back() != '\\' ? path + "\\" : path;
    HANDLE handle = CreateFileA(opened.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool read = GetFileInformationByHandle(handle, &info) != FALSE;
    CloseHandle(handle);
    if (!read) return false;
    id = FolderId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return true;
}

bool ReadRootedKey(const std::string& normal, std::string& key) {
    const std::size_t rootLength = RootLength(normal);
    const std::string root = normal.substr(0, rootLength) + "\\";
    const DWORD serial = VolumeSerialOf(root);
    if (serial == 0) return false;
    char digits[16];
    wsprintfA(digits, "%08lX", static_cast<unsigned long>(serial));
    key = std::string(digits) + normal.substr(rootLength);
    return true;
}

std::string LongNormalPath(const std::string& path) {
    const std::string plain = AdminShareAsDrive(WithBackslashes(path));
    std::vector<char> full(kPathBufferSize, '\0');
    char* filePart = nullptr;
    const DWORD length = GetFullPathNameA(plain.c_str(), kPathBufferSize, full.data(), &filePart);
    if (length == 0 || length >= kPathBufferSize) return std::string();
    return UpperCopy(WithLongNames(SingleBackslashes(std::string(full.data(), length))));
}

bool IsRootNormal(const std::string& normal) { return RootLength(normal) >= normal.size(); }

std::string ParentNormal(const std::string& normal) {
    if (IsRootNormal(normal)) return std::string();
    const std::size_t root = RootLength(normal);
    std::size_t cut = root;
    for (std::size_t pos = FindBackslashAnsi(normal, root); pos != std::string::npos; pos = FindBackslashAnsi(normal, pos + 1)) {
        cut = pos;
    }
    return normal.substr(0, cut);
}

}  // namespace ovrin
