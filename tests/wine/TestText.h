// Small text helpers the Wine and window tests share: names upper-cased as
// the tool's tokens are, and every occurrence of a text replaced.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin::test {

// Upper-cased by the system's code page, as the parser upper-cases tokens.
inline std::string Upper(std::string text) {
    if (!text.empty()) CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// `text` with every `from` replaced by `to`, left to right.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace ovrin::test
