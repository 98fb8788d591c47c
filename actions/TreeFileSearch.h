// The first file of a tree that answers a question, for the guards that
// refuse a tree whole when it holds one file that is not the product's.
#pragma once

#include <string>

namespace ovrin {

// The first file in the tree at `folder` for which `matches` is true, the
// tree's links and junctions never entered (a link named as the tree goes
// alone, so what it leads to is not looked at); empty for none.
std::string FirstFileInTree(const std::string& folder, bool (*matches)(const std::string& file));

}  // namespace ovrin
