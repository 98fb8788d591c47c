#include "app/RunResult.h"

#include <windows.h>

#include <cstdio>

#include "app/ExitCodes.h"
#include "app/RunLog.h"

namespace ovrin {

namespace {

RunTally g_tally;

struct CodeWords {
    int code;
    const char* words;
};

// What the code means, in words a collector can group by.
const CodeWords kCodeWords[] = {
    {exitcode::kFinished, "finished"},
    {exitcode::kTraceFound, "nothing changed (a product has a trace)"},
    {exitcode::kScriptMissing, "nothing changed (no script)"},
    {exitcode::kNoInstallFolder, "nothing changed (no install folder)"},
    {exitcode::kDeclined, "nothing changed (declined)"},
    {exitcode::kIncomplete, "incomplete"},
    {exitcode::kAlreadyRunning, "nothing changed (another run)"},
    {exitcode::kScriptUnreadable, "nothing changed (the script cannot be read)"},
    {exitcode::kLogNotOpened, "nothing changed (a file cannot be written)"},
    {exitcode::kInvalidCommandLine, "nothing changed (invalid command line)"},
};

std::string CodeText(int code, const RunTally& tally) {
    if (code == exitcode::kRestartNeeded) {
        const std::string reasons = RestartReasons(tally);
        return reasons.empty() ? "restart needed" : "restart needed (" + reasons + ")";
    }
    for (const CodeWords& row : kCodeWords) {
        if (row.code == code) return row.words;
    }
    return "unknown";
}

std::string EndTime(DWORD since) {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    const DWORD elapsed = GetTickCount() - since;  // wraps after 49 days, as the count does
    char text[96] = {};
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u, duration %lu.%03lu s", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond, static_cast<unsigned long>(elapsed / 1000),
                  static_cast<unsigned long>(elapsed % 1000));
    return text;
}

}  // namespace

void SetRunTally(const RunTally& tally) { g_tally = tally; }
const RunTally& RunTallyOfThisStart() { return g_tally; }

std::string RestartReasons(const RunTally& tally) {
    std::string reasons;
    if (tally.deviceRemoved) reasons = "a device was removed";
    if (tally.scheduled > 0) reasons += std::string(reasons.empty() ? "" : ", ") + "files are deleted at the restart";
    return reasons;
}

std::string ResultLine(int code, const RunTally& tally) {
    return "Result: exit code " + std::to_string(code) + ", removed " + std::to_string(tally.removed) + ", left " +
           std::to_string(tally.left) + ", scheduled " + std::to_string(tally.scheduled) + ", " +
           CodeText(code, tally);
}

void LogRunEnd(int code) {
    RunLog* log = ActiveLog();
    if (log == nullptr) return;
    LogLine("Ended: " + EndTime(log->OpenedAt()));
    LogLine("Exit code: " + std::to_string(code));
    LogLine(ResultLine(code, g_tally));
}

}  // namespace ovrin
