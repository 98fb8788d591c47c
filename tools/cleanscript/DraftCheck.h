// A drafted section must pass `check` without a finding. Whatever command
// still draws one (a name the tool would read otherwise, a line too long)
// becomes an "unsure" comment that quotes the finding.
#pragma once

#include <string>

namespace ovrin::cleanscript {

std::string PassCheck(const std::string& section);

}  // namespace ovrin::cleanscript
