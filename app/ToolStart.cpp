#include "app/ToolStart.h"

#include <windows.h>

#include <string>

#include "app/CleanToolApp.h"
#include "app/ExitCodes.h"
#include "app/LogHead.h"
#include "app/QuietRun.h"
#include "app/RetryBox.h"
#include "app/RunLog.h"
#include "app/SessionEnd.h"
#include "app/SingleRun.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

namespace {

// A box that would have been shown goes to the log instead.
void LogUnshownBox(const std::string& text) { LogLine("Message not shown (quiet): " + text); }

void Tell(const CommandLine& commandLine, const std::string& text) {
    if (!commandLine.quiet) ShowMessageBox(text, MB_OK);
}

int RunWithLog(const CommandLine& commandLine, CleanToolApp& app) {
    LogToolHead();
    int code = exitcode::kNoRun;
    if (commandLine.quiet) {
        code = RunQuietly(commandLine);
    } else {
        app.m_commandLine = commandLine;
        app.InitInstance();
        code = exitcode::Get();
    }
    LogLine("Exit code: " + std::to_string(code));
    return code;
}

}  // namespace

int RunTool(const CommandLine& commandLine, CleanToolApp& app) {
    if (commandLine.quiet) {
        SetMessageBoxWitness(LogUnshownBox);
        // The system's own boxes wait for a user too: a drive without its
        // disk, a driver library whose dependency is missing, a crash.
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    }
    if (!commandLine.valid || commandLine.help) {
        Tell(commandLine, LoadResourceString(IDS_USAGE));
        return commandLine.valid ? exitcode::kNoRun : exitcode::kInvalidCommandLine;
    }
    // Taken before the log is opened: a second start with the same /log
    // must not empty the log of the run that goes on.
    SingleRun run;
    if (!run.Take()) {
        Tell(commandLine, LoadResourceString(IDS_ALREADY_RUNNING));
        return exitcode::kAlreadyRunning;
    }
    RunLog log;
    if (!commandLine.logFile.empty()) {
        if (!log.Open(commandLine.logFile)) {
            Tell(commandLine, LoadResourceString(IDS_LOG_NOT_OPENED) + "\n" + commandLine.logFile);
            return exitcode::kLogNotOpened;
        }
        SetActiveLog(&log);
    }
    SetSessionEndReceiver(LogSessionEnd);
    RetryBox retryBox;
    SetRetryPrompt(&retryBox);
    const int code = RunWithLog(commandLine, app);
    SetRetryPrompt(nullptr);
    SetSessionEndReceiver(nullptr);
    SetActiveLog(nullptr);
    return code;
}

}  // namespace ovrin
