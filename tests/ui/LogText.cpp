#include "tests/ui/LogText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace uitest {

namespace {

const std::size_t kMarkLength = 13;  // "hh:mm:ss.mmm "

bool Digits(const std::string& text, std::size_t at, std::size_t count, int most) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return value <= most;
}

}  // namespace

bool StartsWithTimeOfDay(const std::string& line) {
    return line.size() >= kMarkLength && Digits(line, 0, 2, 23) && line[2] == ':' && Digits(line, 3, 2, 59) &&
           line[5] == ':' && Digits(line, 6, 2, 59) && line[8] == '.' && Digits(line, 9, 3, 999) && line[12] == ' ';
}

LogRead ReadLog(const std::string& text) {
    LogRead read;
    std::size_t start = 0;
    bool inHead = true;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_NE(std::string::npos, end) << "the log's last line has no line end";
        if (end == std::string::npos) break;
        EXPECT_TRUE(end > start && text[end - 1] == '\r') << "a line without CR: " << text.substr(start, end - start);
        const std::string line = text.substr(start, end > start ? end - start - 1 : 0);
        start = end + 1;
        if (inHead && !StartsWithTimeOfDay(line)) {
            read.head.push_back(line);
            continue;
        }
        inHead = false;
        EXPECT_TRUE(StartsWithTimeOfDay(line)) << "a line after the head without its time: " << line;
        read.lines.push_back(StartsWithTimeOfDay(line) ? line.substr(kMarkLength) : line);
    }
    return read;
}

std::vector<std::string> LogLinesOf(const std::string& text) {
    LogRead read = ReadLog(text);
    read.head.insert(read.head.end(), read.lines.begin(), read.lines.end());
    return read.head;
}

bool HasLogLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = LogLinesOf(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

ResultRead ReadResultLine(const std::string& line) {
    ResultRead read;
    int used = 0;
    if (std::sscanf(line.c_str(), "Result: exit code %d, removed %d, left %d, scheduled %d, %n", &read.code,
                    &read.removed, &read.left, &read.scheduled, &used) != 4 || used == 0) {
        return read;
    }
    read.words = line.substr(static_cast<std::size_t>(used));
    read.parsed = !read.words.empty();
    return read;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace uitest
