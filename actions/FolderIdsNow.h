// Folders known by what they are at the moment of asking. A folder's
// volume serial number is not fixed under Wine: it is that of the drive
// letter whose folder is the longest start of the folder's Unix path, so a
// drive letter made during the run for the Windows folder gives every
// folder below it a new serial (or 0). Its file index (the Unix inode)
// stays. So each member is kept with the path it was found at and its id
// read then; a folder whose index is a member's is compared with that id,
// and with the member read again now, volume and index, both seen under
// the same drive letters. The first finds a member moved elsewhere since,
// the second a member whose serial changed; on Windows both give the same.
#pragma once

#include <map>
#include <string>

#include "actions/FolderIdentity.h"

namespace ovrin {

class FolderIdsNow {
public:
    // Reads the folder's id; nothing is kept when it cannot be opened
    // (missing, or the 95 family).
    void Insert(const std::string& path);
    void Clear() { members_.clear(); }
    bool Empty() const { return members_.empty(); }

    // Whether the folder at `path` is a member now; false when it cannot
    // be opened.
    bool HoldsFolderAt(const std::string& path) const;

    // The same, for a folder whose index the caller read already: nothing
    // is opened unless a member has that index.
    bool HoldsFolderWithIndex(const std::string& path, const FolderIndex& index) const;

    // The path of the member the folder at `path` is now; empty for none.
    std::string Which(const std::string& path) const;

private:
    std::string MemberWithIndex(const std::string& path, const FolderIndex& index) const;

    struct Member {
        std::string path;
        FolderId then;
    };
    std::multimap<FolderIndex, Member> members_;
};

}  // namespace ovrin
