// The log of a run (/log FILE): plain text in the system's ANSI code page
// with CRLF line ends, so Notepad on Windows 95 reads it. Each line goes
// to the system as it is written, with nothing held back in the process,
// so a run that is killed leaves its log up to that point.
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

    // Writes `text` as one line; a "\n" in it starts a new line.
    void Line(const std::string& text);

private:
    HANDLE file_;
    OwnFileRefusal refusal_ = OwnFileRefusal::None;
    DWORD error_ = 0;
    CRITICAL_SECTION lock_;  // the worker and the user-interface thread both write
};

// The log of this process's run, or null without /log. Not owned.
RunLog* ActiveLog();
void SetActiveLog(RunLog* log);

// A line in the active log; nothing without one.
void LogLine(const std::string& text);

}  // namespace ovrin
