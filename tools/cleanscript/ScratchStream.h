// A read-write binary stream for replaying text into the parser.
#pragma once

#include <cstdio>
#include <string>

namespace ovrin::cleanscript {

// A stream holding `text`, positioned at its start, or null. Binary mode,
// so ftell counts exactly the bytes fgets has taken; the caller closes it.
std::FILE* OpenScratchStream(const std::string& text);

}  // namespace ovrin::cleanscript
