#include "app/ToolStart.h"

#include <windows.h>

#include <string>

#include "app/CleanToolApp.h"
#include "app/EveryUserRun.h"
#include "app/ExitCodes.h"
#include "app/LogHead.h"
#include "app/OwnFileText.h"
#include "app/QuietRun.h"
#include "app/RetryBox.h"
#include "app/RunLog.h"
#include "app/SessionEnd.h"
#include "app/SingleRun.h"
#include "app/TraceDetection.h"
#include "app/UndoFile.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

namespace {

// A box that would have been shown goes to the log instead.
void LogUnshownBox(const std::string& text) { LogLine("Message not shown (quiet): " + text); }

void Tell(const CommandLine& commandLine, const std::string& text) {
    if (!commandLine.ShowsNothing()) ShowMessageBox(text, MB_OK);
}

// Why the log was refused, in the user's language.
std::string LogRefusalText(const RunLog& log) { return OwnFileRefusalText(log.Refusal(), log.Error()); }

// A start that ends before its run still leaves its log when /log names a
// file it may write: the head, why, and the code. A log another run holds
// open does not open here, so that run's log stays its own.
void LogEndedStart(const CommandLine& commandLine, const std::string& why, int code) {
    if (commandLine.logFile.empty()) return;
    RunLog log;
    if (!log.Open(commandLine.logFile, commandLine.logFileWide)) return;
    SetActiveLog(&log);
    LogToolHead();
    LogLine(why);
    LogLine("Exit code: " + std::to_string(code));
    SetActiveLog(nullptr);
}

int RunWithLog(const CommandLine& commandLine, CleanToolApp& app) {
    LogToolHead();
    LogUndoFile(commandLine);
    EveryUserRun everyUser(commandLine.allUsers);
    int code = exitcode::kNoRun;
    if (commandLine.detect) {
        code = DetectTraces(commandLine);
    } else if (commandLine.quiet) {
        code = RunQuietly(commandLine);
    } else {
        app.m_commandLine = commandLine;
        app.InitInstance();
        code = exitcode::Get();
    }
    everyUser.End();
    if (commandLine.detect || commandLine.quiet) code = everyUser.Answer(code, commandLine.detect);
    LogLine("Exit code: " + std::to_string(code));
    return code;
}

}  // namespace

int RunTool(const CommandLine& commandLine, CleanToolApp& app) {
    if (commandLine.ShowsNothing()) {
        SetMessageBoxWitness(LogUnshownBox);
        // The system's own boxes wait for a user too: a drive without its
        // disk, a driver library whose dependency is missing, a crash.
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    }
    if (!commandLine.valid || commandLine.help) {
        Tell(commandLine, LoadResourceString(IDS_USAGE));
        if (commandLine.help) return exitcode::kNoRun;
        LogEndedStart(commandLine,
                      "The command line is invalid at \"" + commandLine.fault + "\"" +
                          (commandLine.faultReason.empty() ? "" : " (" + commandLine.faultReason + ")") +
                          ": nothing was changed.",
                      exitcode::kInvalidCommandLine);
        return exitcode::kInvalidCommandLine;
    }
    // Taken before the log is opened for the run.
    SingleRun run;
    const SingleRun::Result taken = run.Take();
    if (taken != SingleRun::Result::Taken) {
        Tell(commandLine, LoadResourceString(taken == SingleRun::Result::HeldByAnotherRun ? IDS_ALREADY_RUNNING
                                                                                            : IDS_RUN_NOT_GUARDED));
        LogEndedStart(commandLine, run.Describe(taken), exitcode::kAlreadyRunning);
        return exitcode::kAlreadyRunning;
    }
    RunLog log;
    if (!commandLine.logFile.empty()) {
        if (!log.Open(commandLine.logFile, commandLine.logFileWide)) {
            Tell(commandLine, LoadResourceString(IDS_LOG_NOT_OPENED) + "\n" + commandLine.logFile + "\n" +
                                  LogRefusalText(log));
            return exitcode::kLogNotOpened;
        }
        SetActiveLog(&log);
    }
    UndoFile undo;
    if (const int refused = OpenUndoFile(commandLine, undo)) {
        SetActiveLog(nullptr);
        return refused;
    }
    if (undo.IsOpen()) SetUndoSink(&undo);
    SetSessionEndReceiver(LogSessionEnd);
    RetryBox retryBox;
    SetRetryPrompt(&retryBox);
    const int code = RunWithLog(commandLine, app);
    SetRetryPrompt(nullptr);
    SetSessionEndReceiver(nullptr);
    SetUndoSink(nullptr);
    SetActiveLog(nullptr);
    return code;
}

}  // namespace ovrin
