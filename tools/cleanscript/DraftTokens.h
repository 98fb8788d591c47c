// How the draft writes machine paths and names as script tokens and
// comments, so that the tool reads back exactly what the machine holds.
#pragma once

#include <string>
#include <vector>

namespace ovrin::cleanscript {

struct PlaceholderFolder {
    const char* placeholder;  // "@W", "@A", "@C"
    std::string folder;       // empty: not known
};

// `path` with the longest of the folders it lies in written as its
// placeholder, and every other '@' doubled, since the tool expands the token.
std::string WithPlaceholders(const std::string& path, const std::vector<PlaceholderFolder>& folders);

// Appends `text` as one token: in double quotes when `quote` is set or it
// holds a blank, a tab or '#', or is empty. False, appending nothing, when
// no token can hold it (a double quote, a control character).
bool AppendToken(std::string& line, const std::string& text, bool quote);

// A comment line: "# " and `text` with control characters as '?', cut so
// that the line stays well within the tool's line limit.
std::string CommentLine(const std::string& text);

}  // namespace ovrin::cleanscript
