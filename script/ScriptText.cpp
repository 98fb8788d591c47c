#include "script/ScriptText.h"

namespace ovrin {

void TrimLeft(std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && IsScriptWhiteSpace(text[first])) ++first;
    text.erase(0, first);
}

void TrimRight(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && IsScriptWhiteSpace(text[end - 1])) --end;
    text.erase(end);
}

std::string UpperCopy(std::string text) {
    MakeUpperAnsi(text);
    return text;
}

std::size_t NextCharAnsi(const std::string& text, std::size_t pos) {
    // A lead byte at the very end has no trail byte and counts as one character.
    if (pos + 1 < text.size() && IsLeadByteAnsi(static_cast<unsigned char>(text[pos]))) return pos + 2;
    return pos + 1;
}

std::size_t FindBackslashAnsi(const std::string& text, std::size_t from) {
    // In code page 932, the bytes 83 5C 5C from 0 give 2: the first 5C is a trail byte.
    for (std::size_t pos = from; pos < text.size(); pos = NextCharAnsi(text, pos)) {
        if (text[pos] == '\\' && NextCharAnsi(text, pos) == pos + 1) return pos;
    }
    return std::string::npos;
}

std::size_t FindLastBackslashAnsi(const std::string& text) {
    std::size_t last = std::string::npos;
    for (std::size_t pos = FindBackslashAnsi(text, 0); pos != std::string::npos; pos = FindBackslashAnsi(text, pos + 1)) {
        last = pos;
    }
    return last;
}

std::size_t NameStartAnsi(const std::string& path) {
    const std::size_t cut = FindLastBackslashAnsi(path);
    return cut == std::string::npos ? 0 : cut + 1;
}

std::string Left(const std::string& text, std::size_t count) {
    return text.substr(0, count);
}

std::string Right(const std::string& text, std::size_t count) {
    // A count above the size would wrap the subtraction and make substr throw.
    return count >= text.size() ? text : text.substr(text.size() - count);
}

}  // namespace ovrin
