// The walk of DeleteRegKeyTreeIfEmpty, one for the action and its
// read-only form: every subkey is walked, whatever its siblings hold; a
// key goes only when, after that, it holds neither a value nor a subkey,
// and what is left keeps the keys above it, nothing more. A lone "Shared"
// goes with everything in it, as the folder rule takes a lone Shared
// folder; a link goes as a link, never walked. The action deletes where
// the walk says so; the plan notes what would stay.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

// A key that did not open for listing may still be there, closed to this user.
bool KeyStillThere(HKEY parent, const std::string& name);

class IfEmptyWalk {
public:
    virtual ~IfEmptyWalk() = default;

    // True when the key `name` of `parent` stays; `relative` names it for
    // Kept ("." for the key the command names).
    bool Walk(HKEY parent, const std::string& name, const std::string& relative);

protected:
    // The lone Shared subkey of `parent`, with everything in it; `relative`
    // names it as Kept would.
    virtual void DeleteWhole(HKEY parent, const std::string& name, const std::string& relative) = 0;
    // The key once seen empty, or a link: true when it is gone.
    virtual bool DeleteEmpty(HKEY parent, const std::string& name, const std::string& relative) = 0;
    // Whether `key` still holds a subkey after the walk below it, which
    // found `subkeyStays`.
    virtual bool HoldsSubkey(HKEY key, bool subkeyStays) = 0;
    // A key kept for what it holds (a value, or a key it cannot list), in
    // the order the walk meets them.
    virtual void Kept(const std::string& relative) { (void)relative; }
};

}  // namespace ovrin
