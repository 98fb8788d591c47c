// Text helpers shared by the parser, the interpreter and the actions.
// Texts are single-byte ANSI strings of the system's code page.
#pragma once

#include <cstddef>
#include <string>

namespace ovrin {

// Blank, tab, line feed, vertical tab, form feed and carriage return.
// Inline: the parser asks it for nearly every byte of the script.
inline bool IsScriptWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void TrimLeft(std::string& text);
void TrimRight(std::string& text);

// Upper-cases in place with the case mapping of the system's ANSI code page.
// On Windows this is the system's own mapping; elsewhere it maps as
// code page 1252 does, so native tests see what a Western Windows sees.
void MakeUpperAnsi(std::string& text);
void MakeUpperAnsi(char* text, std::size_t length);

// In a code page without lead bytes every byte is upper-cased on its own:
// then this is the upper case of each of the 256 bytes, the same mapping as
// MakeUpperAnsi's. nullptr in a double-byte code page.
const char* SingleByteUpperTable();

std::string UpperCopy(std::string text);

// Double-byte code pages (932, 936, 949, 950) store some characters as a
// lead byte and a trail byte, and a trail byte may be '@' or '\\'. Every
// scan that looks for such a character steps over whole characters.
// On Windows the lead bytes are those of the running ANSI code page;
// elsewhere the code page is 1252 (no lead bytes) unless a test chooses
// another with UseNativeCodePage.
bool IsLeadByteAnsi(unsigned char c);

// The position of the character after the one that starts at `pos`.
std::size_t NextCharAnsi(const std::string& text, std::size_t pos);

// The next backslash from `from` on that is not the trail byte of a
// double-byte character; npos when there is none. `from` starts a character.
std::size_t FindBackslashAnsi(const std::string& text, std::size_t from);

// The last backslash of `text` that is not the trail byte of a double-byte
// character, where a path's last name begins after it; npos when none.
std::size_t FindLastBackslashAnsi(const std::string& text);

// Where the last name of `path` begins: after its last backslash, or 0.
std::size_t NameStartAnsi(const std::string& path);

// Native builds only: 1252 or 932. Returns the code page that was in use.
unsigned UseNativeCodePage(unsigned codePage);

// The first `count` characters of `text`, or all of it when shorter.
std::string Left(const std::string& text, std::size_t count);

// The last `count` characters of `text`, or all of it when shorter.
std::string Right(const std::string& text, std::size_t count);

}  // namespace ovrin
