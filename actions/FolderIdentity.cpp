#include "actions/FolderIdentity.h"

#include <map>
#include <vector>

#include "script/AdminShare.h"
#include "script/PathRules.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

const DWORD kPathBufferSize = 1024;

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
    HANDLE handle = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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
    const std::size_t rootLength = NormalRootLength(normal);
    const std::string root = normal.substr(0, rootLength) + "\\";
    const DWORD serial = VolumeSerialOf(root);
    if (serial == 0) return false;
    char digits[16];
    wsprintfA(digits, "%08lX", static_cast<unsigned long>(serial));
    key = std::string(digits) + normal.substr(rootLength);
    return true;
}

namespace {

// The names as this machine's file system gives them.
class MachineFolderNames : public FolderNames {
public:
    std::string FullPath(const std::string& path) const override {
        std::vector<char> full(kPathBufferSize, '\0');
        char* filePart = nullptr;
        const DWORD length = GetFullPathNameA(path.c_str(), kPathBufferSize, full.data(), &filePart);
        if (length == 0 || length >= kPathBufferSize) return std::string();
        return std::string(full.data(), length);
    }

    std::string LongName(const std::string& folder, const std::string& component) const override {
        WIN32_FIND_DATAA found;
        HANDLE listing = FindFirstFileA((folder + "\\" + component).c_str(), &found);
        if (listing == INVALID_HANDLE_VALUE) return std::string();
        FindClose(listing);
        return found.cFileName;
    }
};

}  // namespace

const FolderNames& MachineNames() {
    static const MachineFolderNames names;
    return names;
}

std::string LongNormalPath(const std::string& path) { return LongNormalPath(path, MachineNames()); }

}  // namespace ovrin
