// The name an author most likely meant, as compilers suggest one for a
// misspelt identifier: the closest candidate by edit distance, letter
// case aside, if it is close enough to be a slip rather than another name.
#pragma once

#include <string>
#include <vector>

namespace ovrin::cleanscript {

// Insertions, deletions and substitutions that turn `a` into `b`, letter
// case aside.
std::size_t EditDistance(const std::string& a, const std::string& b);

// The first closest candidate within a third of the typed name's length
// (at least one edit, and fewer edits than the name has characters), or ""
// when none is that close or when `typed` is a candidate itself, letter
// case aside.
std::string NearestName(const std::string& typed, const std::vector<std::string>& candidates);

}  // namespace ovrin::cleanscript
