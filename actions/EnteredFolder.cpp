/*
 * Tells the tree walk whether a path still leads to the folder it entered. A shared count of waits
 * is compared with the count at the last look, so the disk is read again only after a wait or on
 * demand.
 */
#include "actions/EnteredFolder.h"

#include <windows.h>

#include "actions/GuardedFileSystem.h"
#include "actions/PathLinks.h"

namespace ovrin {

namespace {

// Changed by the worker thread only; read by it only.
unsigned long g_waits = 0;

}  // namespace

void CountWait() { ++g_waits; }

unsigned long WaitsSoFar() { return g_waits; }

EnteredFolder::EnteredFolder(const CheckedPath& folder, const OpenedFolder& opened)
    : folder_(folder), index_(opened.Index()), hasIndex_(opened.HasIndex()), waitsSeen_(g_waits) {}

bool EnteredFolder::StillEntered(bool always) {
    if (!same_) return false;
    if (!always && waitsSeen_ == g_waits) return true;
    waitsSeen_ = g_waits;
    same_ = LooksTheSame();
    return same_;
}

bool EnteredFolder::LooksTheSame() const {
    if (!IsPlainFolderAt(folder_)) return false;
    if (!hasIndex_) return !WayHoldsLink(folder_.Text(), true);
    FolderIndex now;
    // An index that can no longer be read counts as a swap, so the walk stops.
    return ReadFolderIndexAt(folder_.Text(), now) && now == index_;
}

}  // namespace ovrin
