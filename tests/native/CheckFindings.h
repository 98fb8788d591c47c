// How the check tests write and match findings: "LINE:error:text" or
// "LINE:warning:text", matched by line, severity and a part of the text.
#pragma once

#include <string>

#include "tools/cleanscript/Diagnostic.h"

namespace ovrin::cleanscript::test {

inline std::string Format(const Diagnostic& d) {
    return std::to_string(d.line) + (d.severity == Severity::Error ? ":error:" : ":warning:") + d.text;
}

// Expected "7:error:unknown keyword" matches an actual finding on line 7,
// of that severity, whose text contains "unknown keyword".
inline bool Matches(const std::string& expected, const std::string& actual) {
    const std::size_t colon = expected.find(':', expected.find(':') + 1);
    return actual.compare(0, colon + 1, expected, 0, colon + 1) == 0 &&
           actual.find(expected.substr(colon + 1), colon + 1) != std::string::npos;
}

}  // namespace ovrin::cleanscript::test
