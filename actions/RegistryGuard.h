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

#include "script/ProtectedKeys.h"

namespace ovrin {

// Why a key command leaves its key alone, for those who ask (the plan):
// the guard's refusal, or a registry link on the way that the key would
// open only by following (see UnlinkedKey).
struct KeyVerdict {
    KeyRefusal refusal = KeyRefusal::None;
    bool linkOnTheWay = false;

    bool Refused() const { return refusal != KeyRefusal::None || linkOnTheWay; }
};

class DeletableKey {
public:
    HKEY Root() const { return root_; }
    // Cleaned: no leading, trailing or doubled backslashes; never empty.
    const std::string& Path() const { return path_; }

private:
    DeletableKey(HKEY root, std::string path) : root_(root), path_(std::move(path)) {}
    friend std::optional<DeletableKey> GuardKeyTree(HKEY root, const std::string& path, KeyVerdict* why);

    HKEY root_;
    std::string path_;
};

// Nothing for a root key, a protected key or one that holds one, and for
// any root other than the five predefined ones: what lies above a key the
// program opened itself is not known. A refusal is told to the run's
// report and to `why`.
std::optional<DeletableKey> GuardKeyTree(HKEY root, const std::string& path, KeyVerdict* why = nullptr);

// The cleaned path for a value command, or nothing when it names the root
// key itself or the root is null (told as GuardKeyTree tells).
std::optional<std::string> GuardValueKey(HKEY root, const std::string& path, KeyVerdict* why = nullptr);

// The root key's name and `path`, as reports name a key.
std::string KeyText(HKEY root, const std::string& path);

}  // namespace ovrin
