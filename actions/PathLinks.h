// Links on a path's way, and links that list as plain files. A link or
// junction leads out of what a path names: a command whose path passes
// through one would act in its target. Links are ends, never ways.
#pragma once

#include <windows.h>

#include <string>

#include "actions/OpenedFolder.h"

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

// The final path of what `handle` has open, upper-cased, without "\\?\"
// or "\??\"; a target outside every drive reads "UNIX\...". Empty when
// the system gives none.
std::string FinalNameOf(HANDLE handle);

// The same from the final path the system gave (NtFinalPath).
std::string FinalNameFromPath(const std::wstring& path);

// Where file links hide as files (Platform.h: under Wine a Unix link to a
// file lists as the file itself, attributes 0x20 and the target's file
// id, and deleting it deletes the target), the one sign found is the path
// the system gives for the opened file, which is the target's. Elsewhere
// the listing's reparse-point bit tells links.
//
// The look for such links in one folder, whose own final path is read
// once; where links do not hide as files it tells nothing.
class DisguisedFileLinks {
public:
    explicit DisguisedFileLinks(const std::string& folder);
    // From a folder the walk holds open: nothing is opened again.
    explicit DisguisedFileLinks(const OpenedFolder& folder);

    // Whether there is anything to tell in this folder.
    bool CanTell() const { return !folderFinal_.empty(); }

    // Whether `file`, listed in the folder as `listedName`, is such a link.
    // False when the system cannot tell (not Wine, or the file does not open).
    bool IsLink(const std::string& file, const std::string& listedName) const;

    // The same for the file open in `opened`, reached as `file`; with the
    // name as the system holds it (`wideName`, where known) the final paths
    // are compared exactly, also for names the code page cannot spell.
    bool IsLinkOpened(HANDLE opened, const std::string& file, const std::string& listedName,
                      const std::wstring& wideName = std::wstring()) const;

private:
    std::string folderFinal_;  // empty when nothing is to be told
    std::wstring folderPath_;  // the same as the system spells it, where read so
};

}  // namespace ovrin
