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

const ProbePass::Listing& ProbePass::ListingOf(const CheckedPath& folder) {
    auto known = listings_.find(folder.Text());
    if (known != listings_.end()) return known->second;
    Listing& listing = listings_[folder.Text()];
    listing.listed = ListUpperFileNames(folder, listing.upperFileNames);
    return listing;
}

DWORD ProbePass::Of(const std::string& way) {
    auto known = ways_.find(way);
    if (known == ways_.end()) {
        const DWORD attributes = GetFileAttributesA(way.c_str());
        const DWORD error = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_SUCCESS;
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        known = ways_.emplace(way, Way{attributes, missing}).first;
    }
    return known->second.attributes;
}

bool ProbePass::EndsTheWay(const std::string& way) const {
    const auto known = ways_.find(way);
    if (known == ways_.end()) return false;
    const DWORD attributes = known->second.attributes;
    return known->second.missing ||
           (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0);
}

// Whether the pass saw `folder`, or a folder on its way, missing or as a
// file: then it cannot be listed. Any other failure the system gave is no
// such sign; the disk is asked.
bool ProbePass::SawWayEnd(const std::string& folder) const {
    for (std::size_t pos = 0;; pos = NextCharAnsi(folder, pos)) {
        const bool whole = pos >= folder.size();
        const bool separator = !whole && folder[pos] == '\\' && NextCharAnsi(folder, pos) == pos + 1;
        if ((whole || separator) && EndsTheWay(folder.substr(0, pos))) return true;
        if (whole) return false;
    }
}

bool ProbePass::CanList(const CheckedPath& folder) {
    return !SawWayEnd(folder.Text()) && ListingOf(folder).listed;
}

bool ProbePass::HoldsFile(const CheckedPath& folder, const std::string& upperName) {
    return !SawWayEnd(folder.Text()) && ListingOf(folder).upperFileNames.count(upperName) != 0;
}

}  // namespace ovrin
