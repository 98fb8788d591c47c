#include "app/RunLog.h"

#include "script/CleanupScript.h"

namespace ovrin {

namespace {
RunLog* g_active = nullptr;
}

// The invalid handle makes IsOpen false until Open succeeds, so Line and the destructor leave the
// file alone.
RunLog::RunLog() : file_(INVALID_HANDLE_VALUE) { InitializeCriticalSection(&lock_); }

RunLog::~RunLog() {
    if (IsOpen()) CloseHandle(file_);
    DeleteCriticalSection(&lock_);
}

// Others may read the log while the run writes it; no other may write it,
// so a second start that names the same file cannot open it.
bool RunLog::Open(const std::string& path) { return Open(path, std::wstring()); }

bool RunLog::Open(const std::string& path, const std::wstring& wide) {
    const OwnFile opened = OpenOwnFile(path, wide, kScriptFileName);
    file_ = opened.handle;
    refusal_ = opened.refusal;
    error_ = opened.error;
    return IsOpen();
}

void RunLog::Line(const std::string& text) {
    if (!IsOpen()) return;
    std::string bytes;
    bytes.reserve(text.size() + 2);
    for (char c : text) {
        // A "\r" in the text is dropped and each "\n" becomes a full line end, so both "a\nb" and
        // "a\r\nb" are written as two CRLF lines.
        if (c == '\n') bytes += "\r\n";
        else if (c != '\r') bytes += c;
    }
    bytes += "\r\n";
    // The finished bytes go out in a single write under the lock, so lines from two threads do not
    // mix.
    EnterCriticalSection(&lock_);
    DWORD written = 0;
    WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    LeaveCriticalSection(&lock_);
}

RunLog* ActiveLog() { return g_active; }
void SetActiveLog(RunLog* log) { g_active = log; }

void LogLine(const std::string& text) {
    if (g_active != nullptr) g_active->Line(text);
}

}  // namespace ovrin
