// A folder the tree walk entered, and whether its path still leads there.
// While the walk waits (a retry prompt, a pause for file handles) another
// program may rename the folder away and put a link, or another folder,
// in its place; deleting on by path would then delete in what it points
// to. The walk looks again after every wait and before it deletes in a
// folder.
#pragma once

#include "actions/CheckedPath.h"
#include "actions/FolderIdentity.h"
#include "actions/OpenedFolder.h"

namespace ovrin {

// Every wait the file actions make counts; the walk looks again only
// after one.
void CountWait();
unsigned long WaitsSoFar();

class EnteredFolder {
public:
    // `opened` is the folder as entered; its index is what later looks compare.
    EnteredFolder(const CheckedPath& folder, const OpenedFolder& opened);

    // Whether the path still names a plain folder, the one entered: by its
    // index where the system gives one, else by the link state of every
    // folder on its way. The index alone suffices: a folder of another
    // volume can take the path's place only through a link, a junction or
    // a mount point, and the attributes show those. Looked at anew when `always`, or after a wait
    // since the last look; once false, always false.
    bool StillEntered(bool always);

private:
    bool LooksTheSame() const;

    const CheckedPath& folder_;
    FolderIndex index_ = {};
    bool hasIndex_ = false;
    unsigned long waitsSeen_ = 0;
    bool same_ = true;
};

}  // namespace ovrin
