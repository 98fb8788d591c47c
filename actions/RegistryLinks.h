// Registry link keys. On the NT family any program may make a key that is
// a link to another key anywhere (REG_OPTION_CREATE_LINK); opened the
// usual way, such a key is the other key. Key deletions open every key so
// that a link is seen as itself, and remove it as one. The 95 family has
// no links.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

// The options and access to open a key for listing its subkeys and values
// without following it, should it be a link.
DWORD NoFollowOptions();
const REGSAM kListingAccess = KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE;

// True for a key, opened with NoFollowOptions(), that is a link.
bool IsLinkKey(HKEY key);

// Deletes the key `name` below `parent` if it has no subkeys; a link goes
// as itself, never its target. Returns what RegDeleteKeyA would.
LONG DeleteKeyItself(HKEY parent, const std::string& name);

}  // namespace ovrin

namespace ovrin {

// A key opened with every key on its way, itself included, seen as itself:
// a link on the way is followed only when the system itself keeps it there
// (CurrentControlSet, the current hardware profile); any other leaves the
// key closed, since what lies beyond it is not what the script named.
// An empty path stands for the root itself. On the 95 family, which has
// no links, a plain open.
class UnlinkedKey {
public:
    UnlinkedKey(HKEY root, const std::string& path, REGSAM access);
    ~UnlinkedKey();
    UnlinkedKey(const UnlinkedKey&) = delete;
    UnlinkedKey& operator=(const UnlinkedKey&) = delete;

    // Null when the key did not open.
    HKEY Handle() const { return handle_; }
    // Whether it stayed closed at a link on its way, itself included.
    bool StoppedAtLink() const { return stoppedAtLink_; }

private:
    HKEY handle_ = nullptr;
    HKEY opened_ = nullptr;
    bool stoppedAtLink_ = false;
};

}  // namespace ovrin
