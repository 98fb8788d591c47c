// Links on a path's way, and links that list as plain files. A link or
// junction leads out of what a path names: a command whose path passes
// through one would act in its target. Links are ends, never ways.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

// Where WayHoldsLink reads a component's attributes: the disk, or one who
// asked the disk before and may answer in its stead (a probe pass, whose
// probes change nothing). The answer is GetFileAttributesA's for the path
// as written, INVALID_FILE_ATTRIBUTES when it fails.
class WayAttributes {
public:
    virtual DWORD Of(const std::string& way) = 0;

protected:
    ~WayAttributes() = default;
};

// True when a folder on the way of `path`, below its drive or share root,
// is a link or junction; the last component counts only `withLast`. The
// system's own compatibility links ("Documents and Settings" on later NT,
// "Application Data" in a profile) count as their targets: a link that
// lies in a protected folder and leads to one. A component that is not
// there ends the look: nothing beyond it can be reached either. Without
// `known` every component is asked of the disk.
bool WayHoldsLink(const std::string& path, bool withLast, WayAttributes* known = nullptr);

// Whether removing a link removes the link alone. Windows removes a
// junction or symbolic link as itself; Wine cannot remove a Unix link
// through the Windows API, and RemoveDirectoryA on a link to an empty
// folder removes that folder, so there a link is never handed to a call.
bool LinksGoAlone();

// Under Wine a Unix link to a file lists as the file itself (attributes
// 0x20, the target's file id), and deleting it deletes the target. The one
// sign found is the path the system gives for the opened file, which is
// the target's. Made once per folder; elsewhere it tells nothing, since
// the listing's reparse-point bit tells links on Windows.
class DisguisedFileLinks {
public:
    explicit DisguisedFileLinks(const std::string& folder);

    // Whether `file`, listed in the folder as `listedName`, is such a link.
    // False when the system cannot tell (not Wine, or the file does not open).
    bool IsLink(const std::string& file, const std::string& listedName) const;

private:
    std::string folderFinal_;  // empty when nothing is to be told
};

}  // namespace ovrin
