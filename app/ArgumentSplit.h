// The C runtime's rule for splitting a command line into a program's argv,
// one rule for the ANSI line and the wide one: the program name ends at the
// first blank unless quoted; later arguments are separated by blanks and
// tabs, quotes group blanks, 2n backslashes before a quote give n and the
// quote groups, 2n+1 give n and a literal quote, and "" inside quotes is a
// literal quote. `next(line, pos)` tells where the character at `pos`
// ends, so that the ANSI line never splits a double-byte character; a wide
// line goes unit by unit, since no surrogate is a blank, a quote or a
// backslash.
#pragma once

#include <cstddef>
#include <vector>

namespace ovrin::split {

template <class Text>
bool IsBlank(const Text& line, std::size_t pos) {
    return line[pos] == ' ' || line[pos] == '\t';
}

template <class Text>
std::size_t SkipBlanks(const Text& line, std::size_t pos) {
    while (pos < line.size() && IsBlank(line, pos)) ++pos;
    return pos;
}

// The program name takes no backslash rules: a path ends in one often.
template <class Text, class Next>
std::size_t ProgramName(const Text& line, Next next, Text& name) {
    std::size_t pos = 0;
    bool quoted = false;
    while (pos < line.size() && (quoted || !IsBlank(line, pos))) {
        const std::size_t end = next(line, pos);
        if (end == pos + 1 && line[pos] == '"') quoted = !quoted;
        else name.append(line, pos, end - pos);
        pos = end;
    }
    return pos;
}

// One argument from `pos`; returns where the next one may start.
template <class Text, class Next>
std::size_t Argument(const Text& line, std::size_t pos, Next next, Text& argument) {
    bool quoted = false;
    while (pos < line.size() && (quoted || !IsBlank(line, pos))) {
        const std::size_t end = next(line, pos);
        if (end != pos + 1) {
            argument.append(line, pos, end - pos);
            pos = end;
            continue;
        }
        std::size_t backslashes = 0;
        while (pos + backslashes < line.size() && line[pos + backslashes] == '\\') ++backslashes;
        if (backslashes > 0) {
            const bool beforeQuote = pos + backslashes < line.size() && line[pos + backslashes] == '"';
            argument.append(beforeQuote ? backslashes / 2 : backslashes, '\\');
            pos += backslashes;
            if (beforeQuote && backslashes % 2 == 1) {
                argument += '"';
                ++pos;
            }
            continue;
        }
        if (line[pos] == '"') {
            if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
                argument += '"';
                pos += 2;
                continue;
            }
            quoted = !quoted;
            ++pos;
            continue;
        }
        argument += line[pos++];
    }
    return pos;
}

// The program name is element 0.
template <class Text, class Next>
std::vector<Text> SplitArguments(const Text& line, Next next) {
    std::vector<Text> arguments(1);
    std::size_t pos = SkipBlanks(line, ProgramName(line, next, arguments[0]));
    while (pos < line.size()) {
        Text argument;
        pos = SkipBlanks(line, Argument(line, pos, next, argument));
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace ovrin::split
