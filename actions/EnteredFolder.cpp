#include "actions/EnteredFolder.h"

#include <windows.h>

#include "actions/GuardedFileSystem.h"
#include "actions/PathLinks.h"

namespace ovrin {

namespace {

// Changed by the worker thread only; read by it only.
unsigned long g_waits = 0;

bool SameId(const FolderId& a, const FolderId& b) { return !(a < b) && !(b < a); }

}  // namespace

void CountWait() { ++g_waits; }

unsigned long WaitsSoFar() { return g_waits; }

EnteredFolder::EnteredFolder(const CheckedPath& folder) : folder_(folder), waitsSeen_(g_waits) {
    hasId_ = ReadFolderId(folder.Text(), id_);
}

bool EnteredFolder::StillEntered(bool always) {
    if (!same_) return false;
    if (!always && waitsSeen_ == g_waits) return true;
    waitsSeen_ = g_waits;
    same_ = LooksTheSame();
    return same_;
}

bool EnteredFolder::LooksTheSame() const {
    const DWORD attributes = AttributesAt(folder_);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return false;
    if (!hasId_) return !WayHoldsLink(folder_.Text(), true);
    FolderId now;
    return ReadFolderId(folder_.Text(), now) && SameId(now, id_);
}

}  // namespace ovrin
