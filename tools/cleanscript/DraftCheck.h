// A drafted section must pass `check` without a finding. Whatever command
// still draws one (a name the tool would read otherwise, a line too long)
// becomes an "unsure" comment that quotes the finding.
#pragma once

#include <string>

namespace ovrin::cleanscript {

// `section` may hold several sections (a product's and its shared one).
// They are checked a few thousand lines at a time, each piece behind its
// section's header and beside the other sections' headers with their first
// command (so that an SC line finds its section): the check's own model of
// a script costs some ten times the script, and a draft of a large
// installation must not. Every command the draft writes names its root key
// and stands on its own, so a piece draws the findings the whole would.
std::string PassCheck(std::string section);

}  // namespace ovrin::cleanscript
