// A run's log read as a log collector reads it: the head's lines as they
// stand, then every line with its time of day checked and taken off, so a
// test looks for a line's text wherever the time puts it.
#pragma once

#include <string>
#include <vector>

namespace uitest {

struct LogRead {
    std::vector<std::string> head;   // up to the first line with a time
    std::vector<std::string> lines;  // after it, each without its time
};

// Whether `line` starts with "hh:mm:ss.mmm ", a time of day that can be.
bool StartsWithTimeOfDay(const std::string& line);

// Splits `text` into lines; a line without CRLF, or a line after the head
// without its time, fails the calling test.
LogRead ReadLog(const std::string& text);

// The head and then the other lines, without their times.
std::vector<std::string> LogLinesOf(const std::string& text);

// Whether one of the log's lines (without its time) is exactly `line`.
bool HasLogLine(const std::string& text, const std::string& line);

// The last line, "Result: exit code N, removed N, left N, scheduled N,
// words", read as a collector reads it; `parsed` false when it is not so.
struct ResultRead {
    bool parsed = false;
    int code = -1;
    int removed = -1;
    int left = -1;
    int scheduled = -1;
    std::string words;
};
ResultRead ReadResultLine(const std::string& line);

// The lines one by one, for a failure's message.
std::string JoinedLines(const std::vector<std::string>& lines);

}  // namespace uitest
