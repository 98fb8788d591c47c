#include "actions/FolderIdentity.h"

#include "actions/NtFileCalls.h"
#include "actions/Platform.h"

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

bool CanReadFolderIds() { return !CurrentPlatform().family95; }

namespace {

HANDLE OpenFolderForId(const std::string& path) {
    // "C:" opened is the current folder of C:, not its root.
    const std::string opened = IsRootNormal(path) && !path.empty() && path.back() != '\\' ? path + "\\" : path;
    return CreateFileA(opened.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool ReadIdOf(HANDLE handle, FolderId& id) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return false;
    id = FolderId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    return true;
}

const int kFileInternalInformation = 6;

}  // namespace

// NtQueryInformationFile with the internal information class, which
// every NT version's ntdll has and which GetFileInformationByHandle itself
// asks for the index. Absent (never on the NT family), the index is read
// with the serial.
bool ReadFolderIndex(HANDLE handle, FolderIndex& index) {
    const NtQueryInformationFileCall query = NtQueryInformationFileEntry();
    if (query == nullptr) {
        FolderId id;
        if (!ReadIdOf(handle, id)) return false;
        index = {id.indexHigh, id.indexLow};
        return true;
    }
    NtIoStatus status = {};
    LARGE_INTEGER indexNumber = {};
    if (query(handle, &status, &indexNumber, sizeof indexNumber, kFileInternalInformation) < 0) return false;
    index = {static_cast<DWORD>(indexNumber.HighPart), indexNumber.LowPart};
    return true;
}

namespace {

// `read` on the folder at `path`, opened for the time of the call.
template <typename Read>
bool ReadAt(const std::string& path, Read read) {
    if (!CanReadFolderIds()) return false;
    HANDLE handle = OpenFolderForId(path);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool done = read(handle);
    CloseHandle(handle);
    return done;
}

}  // namespace

bool ReadFolderId(const std::string& path, FolderId& id) {
    return ReadAt(path, [&](HANDLE handle) { return ReadIdOf(handle, id); });
}

bool ReadFolderIndexAt(const std::string& path, FolderIndex& index) {
    return ReadAt(path, [&](HANDLE handle) { return ReadFolderIndex(handle, index); });
}

void FolderIdSet::Clear() {
    ids_.clear();
    indexes_.clear();
}

void FolderIdSet::Insert(const FolderId& id) {
    ids_.insert(id);
    indexes_.insert({id.indexHigh, id.indexLow});
}

bool FolderIdSet::HoldsFolderAt(const std::string& path) const {
    if (ids_.empty() || !CanReadFolderIds()) return false;
    HANDLE handle = OpenFolderForId(path);
    if (handle == INVALID_HANDLE_VALUE) return false;
    FolderIndex index;
    FolderId id;
    const bool held = ReadFolderIndex(handle, index) && indexes_.count(index) != 0 && ReadIdOf(handle, id) &&
                      ids_.count(id) != 0;
    CloseHandle(handle);
    return held;
}

bool FolderIdSet::HoldsFolderWithIndex(const std::string& path, const FolderIndex& index) const {
    if (indexes_.count(index) == 0) return false;
    return HoldsFolderAt(path);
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

std::string LocalPath(const std::string& path) { return AdminShareAsDrive(WithBackslashes(path)); }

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
