// What the tool's parser reads of a decoded script: the tool opens the
// decoded text as a C runtime text stream, where CR LF reads as LF and a
// Ctrl-Z byte ends the input.
#pragma once

#include <string>

namespace ovrin::cleanscript {

// On Windows this goes through a real text-mode stream of the C runtime;
// elsewhere it applies the same two rules.
std::string TextModeView(const std::string& decoded);

}  // namespace ovrin::cleanscript
