// One pass of file probes over a script's sections. The probes change
// nothing, so while a pass lasts every folder is listed once, on its first
// probe, and every later probe of that folder is answered from that
// listing: 20,000 file probes of one folder of 2,000 files cost one listing
// instead of 20,000. The listings are dropped when the pass ends, so the
// next pass (another install folder, a later look) sees the disk anew.
//
// The pass also keeps what the guard's look along each path found (see
// WayAttributes): the folders that many probes share on their way are
// asked once, and a probe whose way the pass saw end (a folder not there,
// or a file) is answered without a listing. A folder made or linked during
// the pass is seen by the next one, like a file made during it. A way is
// kept by its text as written: the system, not the pass, matches its names
// (any case, short names, double-byte characters).
#pragma once

#include <windows.h>

#include <map>
#include <set>
#include <string>

#include "actions/CheckedPath.h"
#include "actions/PathLinks.h"

namespace ovrin {

class ProbePass : public WayAttributes {
public:
    // Listings are kept for probes on the thread that makes the pass; other
    // threads probe the disk as without one. Passes do not nest: an inner
    // one leaves the outer in charge.
    ProbePass();
    ~ProbePass();
    ProbePass(const ProbePass&) = delete;
    ProbePass& operator=(const ProbePass&) = delete;

    // The pass in charge on the calling thread; null outside a pass.
    static ProbePass* Current();

    // Whether `folder` can be listed.
    bool CanList(const CheckedPath& folder);

    // Whether `folder` holds a file (not a folder) whose long name
    // upper-cased equals `upperName`, compared as one probe compares.
    bool HoldsFile(const CheckedPath& folder, const std::string& upperName);

    // GetFileAttributesA's answer for `way`, asked once per pass; the guard
    // reads a probe's way through it.
    DWORD Of(const std::string& way) override;

private:
    struct Listing {
        bool listed = false;
        std::set<std::string> upperFileNames;
    };
    const Listing& ListingOf(const CheckedPath& folder);

    struct Way {
        DWORD attributes;
        bool missing;  // the system said it is not there (not: it would not tell)
    };
    bool EndsTheWay(const std::string& way) const;  // seen missing, or as a file
    bool SawWayEnd(const std::string& folder) const;

    bool inCharge_ = false;
    std::map<std::string, Listing> listings_;
    std::map<std::string, Way> ways_;
};

// The upper-cased long names of the files (not folders, not dot entries)
// of one listing of `folder`; false when it cannot be listed. The one
// place a file probe reads a listing, with or without a pass.
bool ListUpperFileNames(const CheckedPath& folder, std::set<std::string>& names);

}  // namespace ovrin
