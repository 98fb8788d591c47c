// The log of a run (/log FILE): plain text in the system's ANSI code page
// with CRLF line ends, so Notepad on Windows 95 reads it. Each line goes
// to the system as it is written, with nothing held back in the process,
// so a run that is killed leaves its log up to that point.
//
// Its form, which collectors rely on (docs/log-format.md): a head of
// "Label: text" lines without time, then every line begins with the local
// time "hh:mm:ss.mmm " followed by a label at the left or by text indented
// under the labelled line before it; the last line is the "Result:" line.
#pragma once

#include <windows.h>

#include <string>

#include "actions/OwnFile.h"

namespace ovrin {

class RunLog {
public:
    RunLog();
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // Opens `path` as the file guards allow the tool's own files (OwnFile.h),
    // never the script of the working directory, and empties it; false,
    // with nothing changed, when it is refused or cannot be opened.
    bool Open(const std::string& path);
    // The same for a path the code page cannot spell, as the system holds
    // it (`path` then only shows it); empty `wide`: as above.
    bool Open(const std::string& path, const std::wstring& wide);
    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
    // Why the last Open failed, and the system's error for NotOpened.
    OwnFileRefusal Refusal() const { return refusal_; }
    DWORD Error() const { return error_; }

    // Writes `text` as one line after the time of day; a "\n" in it starts
    // a new line, which gets the time too.
    void Line(const std::string& text);
    // A line of the head, which has no time: it says when the run started.
    void HeadLine(const std::string& text);
    // GetTickCount when the log was opened, for the run's duration.
    DWORD OpenedAt() const { return openedAt_; }

private:
    void Write(const std::string& text, const char* prefix);

    HANDLE file_;
    DWORD openedAt_ = 0;
    OwnFileRefusal refusal_ = OwnFileRefusal::None;
    DWORD error_ = 0;
    CRITICAL_SECTION lock_;  // the worker and the user-interface thread both write
};

// The log of this process's run, or null without /log. Not owned.
RunLog* ActiveLog();
void SetActiveLog(RunLog* log);

// A line in the active log; nothing without one.
void LogLine(const std::string& text);
void LogHeadLine(const std::string& text);

// "hh:mm:ss.mmm ", the mark every line after the head starts with.
std::string TimeOfDayMark(const SYSTEMTIME& time);

}  // namespace ovrin
