// The arguments of each command the interpreter knows, named for messages.
// Which keywords exist and how many tokens they read is the interpreter's
// own table (script/CommandTable.h); a test holds the two together.
#pragma once

#include <string>

namespace ovrin::cleanscript {

// "" for a keyword the interpreter does not know.
const char* ArgumentNames(const std::string& keyword);

}  // namespace ovrin::cleanscript
