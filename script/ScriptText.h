// Text helpers shared by the parser, the interpreter and the actions.
// Texts are single-byte ANSI strings of the system's code page.
#pragma once

#include <string>

namespace ovrin {

// Blank, tab, line feed, vertical tab, form feed and carriage return.
bool IsScriptWhiteSpace(char c);

void TrimLeft(std::string& text);
void TrimRight(std::string& text);

// Upper-cases in place with the case mapping of the system's ANSI code page.
// On Windows this is the system's own mapping; elsewhere it maps as
// code page 1252 does, so native tests see what a Western Windows sees.
void MakeUpperAnsi(std::string& text);

std::string UpperCopy(std::string text);

// The first `count` characters of `text`, or all of it when shorter.
std::string Left(const std::string& text, std::size_t count);

// The last `count` characters of `text`, or all of it when shorter.
std::string Right(const std::string& text, std::size_t count);

}  // namespace ovrin
