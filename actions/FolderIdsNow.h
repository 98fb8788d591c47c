// Folders known by what they are at the moment of asking. A folder's
// volume serial number is not fixed under Wine: it is that of the drive
// letter whose folder is the longest start of the folder's Unix path, so a
// drive letter made during the run for the Windows folder gives every
// folder below it a new serial (or 0). Its file index (the Unix inode)
// stays. So each member is kept with the path it was found at and its
// index; a folder whose index is a member's is compared with that member
// read again now, volume and index, both seen under the same drive
// letters. On Windows the same comparison gives what the ids gathered
// earlier give.
#pragma once

#include <map>
#include <string>

#include "actions/FolderIdentity.h"

namespace ovrin {

class FolderIdsNow {
public:
    // Reads the folder's index; nothing is kept when it cannot be opened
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

private:
    std::multimap<FolderIndex, std::string> members_;
};

}  // namespace ovrin
