// A sign of the system's own that no inventory made here can hold: inside
// the Windows folder, a file whose version resource names Microsoft as its
// maker. A runtime a product put there (a C runtime, common controls) is
// shared with every other program that uses it, and not the product's to
// take; a tree that holds one is not the product's alone.
#pragma once

#include <string>

namespace ovrin {

// Whether the file's version resource names Microsoft as its company, in
// its first translation or in US English.
bool NamesMicrosoftAsMaker(const std::string& file);

// The first file in the tree at `folder` that NamesMicrosoftAsMaker, the
// tree's links and junctions never entered; empty for none.
std::string FirstMicrosoftFileIn(const std::string& folder);

}  // namespace ovrin
