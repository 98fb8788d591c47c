#include "actions/OpenedFolder.h"

#include "actions/NtFileCalls.h"
#include "actions/PathLinks.h"
#include "actions/Platform.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// FILE_LIST_DIRECTORY lets ReadFolderEntries work on the handle.
const ACCESS_MASK kHeldAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

HANDLE OpenByPath(const CheckedPath& folder, ACCESS_MASK access) {
    // CreateFileA opens a folder only with FILE_FLAG_BACKUP_SEMANTICS.
    return CreateFileA(folder.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                       nullptr);
}

}  // namespace

OpenedFolder::OpenedFolder(const CheckedPath& folder) {
    OpenAt(folder);
    Read();
}

OpenedFolder::OpenedFolder(const OpenedFolder& parent, const CheckedPath& folder, const FolderEntry& entry,
                           const std::string& listedName) {
    // An empty name, from a parent not held or a failed conversion, leads to the open by path
    // below.
    const std::wstring name = parent.Held() == INVALID_HANDLE_VALUE ? std::wstring()
                              : !entry.wideName.empty()             ? entry.wideName
                                                                    : WideFromAnsi(listedName);
    if (!name.empty()) {
        handle_ = OpenInFolder(parent.Held(), name, kHeldAccess, true);
        held_ = handle_ != INVALID_HANDLE_VALUE;
        if (held_) {
            parent_ = &parent;
            name_ = name;
        }
    }
    if (!held_) OpenAt(folder);
    Read();
}

// Wine opens folders whichever system it plays; Windows 95 cannot.
void OpenedFolder::OpenAt(const CheckedPath& folder) {
    if (CurrentPlatform().holdsFoldersOpen) {
        handle_ = OpenByPath(folder, kHeldAccess);
        held_ = handle_ != INVALID_HANDLE_VALUE;
    }
    if (handle_ == INVALID_HANDLE_VALUE && CanReadFolderIds()) handle_ = OpenByPath(folder, FILE_READ_ATTRIBUTES);
}

void OpenedFolder::Read() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    hasIndex_ = CanReadFolderIds() && ReadFolderIndex(handle_, index_);
    const Platform& platform = CurrentPlatform();
    if (!platform.holdsFoldersOpen && !platform.fileLinksHideAsFiles) return;
    finalPath_ = NtFinalPath(handle_);
    finalName_ = finalPath_.empty() ? FinalNameOf(handle_) : FinalNameFromPath(finalPath_);
}

// The names compared are the system's own, so they match exactly; what
// the code page cannot spell is compared where the listing read it wide.
bool OpenedFolder::IsEntryOf(const OpenedFolder& parent, const FolderEntry& entry) const {
    if (!entry.wideName.empty() && !finalPath_.empty() && !parent.finalPath_.empty()) {
        // With parent "C:\Temp" and entry "a", "C:\Temp\a" passes, while a link's target "D:\x"
        // does not.
        return finalPath_ == parent.finalPath_ + L"\\" + entry.wideName;
    }
    if (finalName_.empty() || parent.finalName_.empty()) return true;
    return finalName_ == parent.finalName_ + "\\" + UpperCopy(entry.name);
}

HANDLE OpenedFolder::OpenForRemoval() const {
    if (!CanRemove()) return INVALID_HANDLE_VALUE;
    // The new handle is not stored, so Close does not reach it and the caller must close it.
    return OpenInFolder(parent_->Held(), name_, DELETE, true);
}

// May be called repeatedly. Once a parent is closed, its children's CanRemove turns false.
void OpenedFolder::Close() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    held_ = false;
}

}  // namespace ovrin
