// The one gate between a script's key text and the registry calls that
// delete keys: a DeletableKey is made only here, after the path is cleaned
// and found to be neither a root key nor a protected key nor one that
// holds a protected key, and every operation that deletes keys takes one.
// Keys below a DeletableKey are deletable too: a key that holds none of
// the protected keys has no subkey that does.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ovrin {

class DeletableKey {
public:
    HKEY Root() const { return root_; }
    // Cleaned: no leading, trailing or doubled backslashes; never empty.
    const std::string& Path() const { return path_; }

private:
    DeletableKey(HKEY root, std::string path) : root_(root), path_(std::move(path)) {}
    friend std::optional<DeletableKey> GuardKeyTree(HKEY root, const std::string& path);

    HKEY root_;
    std::string path_;
};

// Nothing for a root key, a protected key or one that holds one, and for
// any root other than the five predefined ones: what lies above a key the
// program opened itself is not known.
std::optional<DeletableKey> GuardKeyTree(HKEY root, const std::string& path);

// The cleaned path for a value command, or nothing when it names the root
// key itself or the root is null.
std::optional<std::string> GuardValueKey(HKEY root, const std::string& path);

// The key with all its subkeys and values.
void DeleteKeyTree(const DeletableKey& key);

// The keys of the tree that hold nothing: each key goes once its subkeys
// were walked and it holds neither a value (a default value with data
// counts) nor a subkey; a lone "Shared" subkey goes with everything in it.
// 16 when the named key stays, else 0.
int DeleteKeyTreeIfEmpty(const DeletableKey& key);

}  // namespace ovrin
