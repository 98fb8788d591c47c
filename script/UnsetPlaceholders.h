// What @W, @A and @C expand to while their folder is not known. Nothing may
// act on a path that holds one of these texts: the path rules refuse it and
// the account of a run counts its command as not run.
#pragma once

#include <string>

namespace ovrin {

enum class Placeholder { Windows, Install, Programs };

// "NO-W-\\\\" and so on: the letter, then two backslashes.
const char* UnsetPlaceholderText(Placeholder placeholder);

// Whether `text` holds the unset text of any placeholder; the first one
// found (in the order W, A, C) in `which`.
bool HoldsUnsetPlaceholder(const std::string& text, Placeholder* which = nullptr);

}  // namespace ovrin
