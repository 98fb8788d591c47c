// Places that Windows and Wine write on their own while an installer runs:
// most-recently-used lists, time stamps, caches, Wine's own keys. A draft
// leaves them out; docs/snapshot-format.md lists them with the reasons.
#pragma once

#include <string>

namespace ovrin::cleanscript {

struct NoisePlace {
    // Upper case; '*' matches any text within one name; a last "\*" stands
    // for the key or folder and everything below it; @W is the Windows folder.
    const char* pattern;
    const char* why;
};

extern const NoisePlace kNoisePlaces[];
extern const std::size_t kNoisePlaceCount;

// The place `path` (a file path, a key path, or a key path, '\' and a value
// name) falls in, or nullptr. Letter case does not matter.
const NoisePlace* FindNoisePlace(const std::string& path, const std::string& windowsFolder);

// `text` fits `pattern`, where '*' matches any text within one name (no
// backslash); both as given, so upper-case both for letter case aside.
bool MatchesWithinNames(const char* pattern, const char* text);

}  // namespace ovrin::cleanscript
