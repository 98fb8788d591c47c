// A folder the tree walk holds open while it empties it. One open gives
// what the walk asks of the folder itself: its index, for the protected
// set and for the look after a wait, and under Wine its own final path,
// which a file that is a link does not share. Under Wine the walk then
// lists the folder, opens its files and subfolders and removes it through
// that handle, so the system does not resolve the folder's path again for
// each of them: there every resolution is a case-blind search of each
// folder on the way, and the handle stays on the folder entered even when
// its path is made to lead elsewhere.
#pragma once

#include <windows.h>

#include <string>

#include "actions/CheckedPath.h"
#include "actions/FolderIdentity.h"
#include "actions/FolderListing.h"

namespace ovrin {

class OpenedFolder {
public:
    // Opens nothing on the 95 family, which cannot open folders; gives no
    // index there, also when Wine plays that family.
    explicit OpenedFolder(const CheckedPath& folder);
    // `folder`, the entry of `parent` joined as `listedName`: opened
    // through the parent's handle where the parent is held so, by the
    // entry's name as the system holds it where the listing read it.
    OpenedFolder(const OpenedFolder& parent, const CheckedPath& folder, const FolderEntry& entry,
                 const std::string& listedName);
    ~OpenedFolder() { Close(); }
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    bool HasIndex() const { return hasIndex_; }
    const FolderIndex& Index() const { return index_; }

    // The handle to list, open and remove through (Wine); INVALID_HANDLE_VALUE
    // where the walk goes by path.
    HANDLE Held() const { return held_ ? handle_ : INVALID_HANDLE_VALUE; }
    // Whether the folder can be opened for its removal through its parent's
    // handle: it was opened through it, and its final path is known to
    // tell that what opens then is still this folder. The folder itself is
    // held without the right to delete, which would keep every other
    // program from listing it while the walk (and a prompt) lasts.
    bool CanRemove() const { return parent_ != nullptr && parent_->Held() != INVALID_HANDLE_VALUE && !finalPath_.empty(); }

    // The folder opened anew through its parent with DELETE access, for
    // its removal; INVALID_HANDLE_VALUE when it cannot be.
    HANDLE OpenForRemoval() const;

    // Under Wine the folder's final path, upper-cased (see PathLinks.h);
    // empty elsewhere and when the system gives none.
    const std::string& FinalName() const { return finalName_; }
    // The same as the system spells it (NtFinalPath), for exact comparison.
    // Both stay read after Close.
    const std::wstring& FinalPath() const { return finalPath_; }

    // Whether what opened is the entry `parent` lists, and not a link's
    // target: by the final paths where the system gives them, true where
    // it does not.
    bool IsEntryOf(const OpenedFolder& parent, const FolderEntry& entry) const;

    void Close();

private:
    void OpenAt(const CheckedPath& folder);
    void Read();

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool held_ = false;
    const OpenedFolder* parent_ = nullptr;  // outlives this one: the walk's frames nest
    std::wstring name_;
    FolderIndex index_ = {};
    bool hasIndex_ = false;
    std::string finalName_;
    std::wstring finalPath_;
};

}  // namespace ovrin
