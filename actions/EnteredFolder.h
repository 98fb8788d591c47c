// A folder the tree walk entered, and whether its path still leads there.
// While the walk waits (a retry prompt, a pause for file handles) another
// program may rename the folder away and put a link, or another folder,
// in its place; deleting on by path would then delete in what it points
// to. The walk looks again after every wait and before it deletes in a
// folder.
#pragma once

#include "actions/CheckedPath.h"
#include "actions/FolderIdentity.h"

namespace ovrin {

// Every wait the file actions make counts; the walk looks again only
// after one.
void CountWait();
unsigned long WaitsSoFar();

class EnteredFolder {
public:
    explicit EnteredFolder(const CheckedPath& folder);

    // Whether the path still names a plain folder, the one entered: by its
    // identity where the system gives one, else by the link state of every
    // folder on its way. Looked at anew when `always`, or after a wait
    // since the last look; once false, always false.
    bool StillEntered(bool always);

private:
    bool LooksTheSame() const;

    const CheckedPath& folder_;
    FolderId id_ = {};
    bool hasId_ = false;
    unsigned long waitsSeen_ = 0;
    bool same_ = true;
};

}  // namespace ovrin
