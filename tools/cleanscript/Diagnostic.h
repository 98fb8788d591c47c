// One finding of `check`, reported as FILE:LINE: error|warning: text so
// that editors can jump to it.
#pragma once

#include <string>
#include <vector>

namespace ovrin::cleanscript {

enum class Severity { Error, Warning };

struct Diagnostic {
    int line;  // as an editor numbers it, from 1
    Severity severity;
    std::string text;
};

using Diagnostics = std::vector<Diagnostic>;

inline void AddError(Diagnostics& out, int line, std::string text) {
    out.push_back({line, Severity::Error, std::move(text)});
}
inline void AddWarning(Diagnostics& out, int line, std::string text) {
    out.push_back({line, Severity::Warning, std::move(text)});
}

// 'text' in single quotes, as the messages name script texts.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace ovrin::cleanscript
