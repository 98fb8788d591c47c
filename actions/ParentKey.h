// What the key-tree deletion and its read-only form share: the key that
// holds a guarded key, reached without following links, and whether a key
// that would not open for listing is there all the same.
#pragma once

#include <windows.h>

#include <string>

#include "actions/RegistryGuard.h"
#include "actions/RegistryLinks.h"
#include "script/ScriptText.h"

namespace ovrin {

// A key that did not open for listing may still be there, closed to this user.
bool KeyStillThere(HKEY parent, const std::string& name);

// The key that holds the guarded key, every key on its way seen as itself
// (see UnlinkedKey), and the guarded key's own name in it.
class ParentKey {
public:
    explicit ParentKey(const DeletableKey& key)
        : parent_(key.Root(), ParentPath(key.Path()), KEY_READ), name_(key.Path().substr(NameStart(key.Path()))) {}

    HKEY Handle() const { return parent_.Handle(); }
    const std::string& Name() const { return name_; }

private:
    // A trail byte 0x5C of a double-byte character is no separator.
    static std::size_t NameStart(const std::string& path) {
        std::size_t start = 0;
        for (std::size_t pos = 0; pos < path.size(); pos = NextCharAnsi(path, pos)) {
            if (path[pos] == '\\' && NextCharAnsi(path, pos) == pos + 1) start = pos + 1;
        }
        return start;
    }
    static std::string ParentPath(const std::string& path) {
        const std::size_t start = NameStart(path);
        return start == 0 ? std::string() : path.substr(0, start - 1);
    }

    UnlinkedKey parent_;
    std::string name_;
};

}  // namespace ovrin
