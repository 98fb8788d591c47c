#include "actions/ProbePass.h"

#include <atomic>
#include <vector>

#include "actions/GuardedFileSystem.h"
#include "script/ScriptText.h"

namespace ovrin {

namespace {

// One pass at a time, on one thread: the probes run on the thread that
// shows the main dialog, and a cleaning worker never probes through it.
// The thread is read first, so that only the pass's own thread reads the
// pass.
std::atomic<ProbePass*> g_current{nullptr};
std::atomic<DWORD> g_currentThread{0};

}  // namespace

bool ListUpperFileNames(const CheckedPath& folder, std::set<std::string>& names) {
    names.clear();
    std::vector<FolderEntry> entries;
    if (!ListFolderAt(folder, entries)) return false;
    for (const FolderEntry& entry : entries) {
        if (!entry.IsDotEntry() && !entry.IsFolder()) names.insert(UpperCopy(entry.name));
    }
    return true;
}

ProbePass::ProbePass() {
    ProbePass* none = nullptr;
    if (!g_current.compare_exchange_strong(none, this)) return;
    inCharge_ = true;
    g_currentThread.store(GetCurrentThreadId());
}

ProbePass::~ProbePass() {
    if (!inCharge_) return;
    g_currentThread.store(0);
    g_current.store(nullptr);
}

ProbePass* ProbePass::Current() {
    return g_currentThread.load() == GetCurrentThreadId() ? g_current.load() : nullptr;
}

ProbePass::Listing& ProbePass::ListingOf(const CheckedPath& folder, bool withNames) {
    auto known = listings_.find(folder.Text());
    if (known == listings_.end()) known = listings_.emplace(folder.Text(), Listing()).first;
    Listing& listing = known->second;
    if (withNames && !listing.namesRead) {
        listing.listed = ListUpperFileNames(folder, listing.upperFileNames);
        listing.namesRead = true;
    } else if (!withNames && !listing.namesRead && !listing.listed) {
        listing.listed = CanListFolderAt(folder);
        // A folder that cannot be listed has no names to read later.
        listing.namesRead = !listing.listed;
    }
    return listing;
}

bool ProbePass::CanList(const CheckedPath& folder) { return ListingOf(folder, false).listed; }

bool ProbePass::HoldsFile(const CheckedPath& folder, const std::string& upperName) {
    const Listing& listing = ListingOf(folder, true);
    return listing.upperFileNames.count(upperName) != 0;
}

}  // namespace ovrin
