#include "app/CleaningRun.h"

#include <optional>
#include <string>
#include <vector>

#include "app/CleanToolDlg.h"
#include "app/CleaningMessages.h"
#include "app/EndOfRun.h"
#include "app/ExitCodes.h"
#include "app/ProductDiscovery.h"
#include "app/RunLog.h"
#include "app/RunReport.h"
#include "app/SessionEnd.h"
#include "app/TrayApplications.h"
#include "framework/MessageBox.h"
#include "framework/MessageBoxSessionHold.h"
#include "framework/StrayQuitFilter.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"
#include "script/CommandTable.h"

namespace ovrin {

namespace {

// The section indexes of the ticked list items, in list order.
std::vector<int> TickedSections(const CheckListBox& list) {
    std::vector<int> sections;
    const int count = list.GetCount();
    for (int item = 0; item < count; ++item) {
        if (list.GetCheck(item) != 0) sections.push_back(static_cast<int>(list.GetItemData(item)));
    }
    return sections;
}

// String 112 (it ends in a line break), then one bare section name a line.
std::string ConfirmationText(const CleanupScript& script, bool cleanAll,
                             const std::vector<int>& ticked) {
    std::string text = LoadResourceString(IDS_CONFIRM_REMOVAL);
    if (cleanAll) {
        for (int i = 1; i < script.GetSectionCount(); ++i) {
            const std::string name = script.GetSectionName(static_cast<unsigned int>(i));
            if (!IsSharedSectionName(name)) text += name + "\n";
        }
    } else {
        for (int section : ticked) {
            text += script.GetSectionName(static_cast<unsigned int>(section)) + "\n";
        }
    }
    return text;
}

void PostClose(HWND progress) { ::PostMessageA(progress, WM_CLEANUP_PROGRESS, 2, 1); }

// "Clean All" runs every section from 1, the shared ones included; else
// the ticked sections.
std::vector<int> ChosenSections(const CleanupScript& script, bool cleanAll,
                                const std::vector<int>& ticked) {
    if (!cleanAll) return ticked;
    std::vector<int> all;
    for (int i = 1; i < script.GetSectionCount(); ++i) all.push_back(i);
    return all;
}

// With "Clean All" the bar's bound is the section count and its position
// the next section's index; otherwise the ticked sections are counted.
void RunChosenSections(CleanupScript& script, bool cleanAll, const std::vector<int>& chosen,
                       const ProgressTarget& progress, RunAccount& account) {
    std::vector<std::string> names;
    for (int section : chosen) names.push_back(script.GetSectionName(static_cast<unsigned int>(section)));
    account.Begin(std::move(names));
    const int count = cleanAll ? script.GetSectionCount() : static_cast<int>(chosen.size());
    int done = 0;
    for (int section : chosen) {
        script.RunSection(section, Execute);
        account.SectionDone();
        ++done;
        progress.Show(cleanAll ? section + 1 : done, count);
    }
}

HANDLE StartWithCreateThread(LPTHREAD_START_ROUTINE entry, LPVOID parameter) {
    // Windows 95 fails CreateThread when it is given no place for the id.
    DWORD threadId = 0;
    return ::CreateThread(nullptr, 0, entry, parameter, 0, &threadId);
}

WorkerStarter g_startWorker = StartWithCreateThread;

// Starts the worker and shows the progress window until it closes. The
// ending that this thread must show, or none when the worker ended the run
// itself (it has shown the last message then).
std::optional<RunEnding> RunWorkerWithProgress(CleanToolDlg& dialog) {
    HANDLE worker = StartWorker(&CleaningThread, &dialog);
    if (worker == nullptr) return RunEnding::NotStarted;
    const ProgressBarDlg::Ending closed = dialog.m_progressDlg.RunFor(worker);
    ::CloseHandle(worker);
    if (closed == ProgressBarDlg::kWorkerEnded) return RunEnding::WorkerLost;
    if (closed == ProgressBarDlg::kNoWindow) return RunEnding::NotStarted;
    return std::nullopt;
}

// What the log says of the products a run takes on.
void LogChosen(const CleanupScript& script, bool cleanAll, const std::vector<int>& ticked) {
    if (cleanAll) {
        LogLine("Products chosen: all (\"Clean All\")");
        return;
    }
    LogLine("Products chosen: " + ProductNames(script, ticked));
}

// The counts the probes gave the shared sections, which decide whether
// the run removes them.
void LogSharedCounts(const CleanupScript& script) {
    for (int i = 0; i < script.GetSectionCount(); ++i) {
        const std::string name = script.GetSectionName(static_cast<unsigned int>(i));
        if (!IsSharedSectionName(name)) continue;
        LogLine("Shared section " + SectionTag(script, i) + ": reference count " +
                       std::to_string(script.sections[static_cast<std::size_t>(i)].refCount));
    }
}

}  // namespace

HANDLE StartWorker(LPTHREAD_START_ROUTINE entry, LPVOID parameter) { return g_startWorker(entry, parameter); }

void SetWorkerStarter(WorkerStarter starter) {
    g_startWorker = starter != nullptr ? starter : StartWithCreateThread;
}

void ShowRunEnding(RunEnding ending) {
    switch (ending) {
    case RunEnding::Declined:
        LogLine("The run was declined: nothing was changed.");
        exitcode::Set(exitcode::kDeclined);
        break;
    case RunEnding::Completed:
        break;  // the run's own end has said what remains and set the code
    case RunEnding::NotStarted:
        LogLine("The run could not be started: nothing was changed.");
        exitcode::Set(exitcode::kIncomplete);
        ShowMessageBox(IDS_RUN_NOT_STARTED, MB_OK);
        break;
    case RunEnding::WorkerLost:
        // Nothing tells what the lost worker had removed: the run is said
        // to be incomplete, with no items named.
        LogLine("The run's worker ended before the run did: the run is incomplete.");
        exitcode::Set(exitcode::kIncomplete);
        ShowMessageBox(IncompleteRunText(RunRemains()), MB_OK);
        break;
    }
}

bool EndsTheTool(RunEnding ending) {
    return ending == RunEnding::Completed || ending == RunEnding::WorkerLost;
}

// The progress window is modal on this thread until the worker closes it;
// the main dialog is disabled and held open meanwhile, so the worker alone
// uses the script and reads the dialog's controls. This thread leaves only
// once the worker has ended: the dialog, its script and the progress window
// outlive it.
void CleanToolDlg::OnClean() {
    if (IsHeldOpen()) return;  // a run goes on: no second worker
    const StrayQuitFilter quitFilter;
    const SessionEndBlock sessionEndBlock(GetSafeHwnd(), IDS_SESSION_END_BLOCKED);
    SetHeldOpen(true);
    SetMessageBoxesRefuseSessionEnd(true);
    const std::optional<RunEnding> ending = RunWorkerWithProgress(*this);
    SetMessageBoxesRefuseSessionEnd(false);
    SetHeldOpen(false);
    m_runAccount.Clear();
    if (ending) {
        ShowRunEnding(*ending);
        if (EndsTheTool(*ending)) EndDialog(0);
    }
    ::BringWindowToTop(GetSafeHwnd());
}

// The one place where a worker's run ends: its last message while the
// progress window is still up, then the close message, then the request
// that ends the main dialog on its own thread.
DWORD WINAPI CleaningThread(LPVOID parameter) {
    CleanToolDlg& dialog = *static_cast<CleanToolDlg*>(parameter);
    HWND progress = dialog.m_progressDlg.WaitForWindow();
    if (progress == nullptr) return 0;
    const RunEnding ending = RunCleaning(dialog, progress);
    ShowRunEnding(ending);
    PostClose(progress);
    if (EndsTheTool(ending)) ::PostMessageA(dialog.GetSafeHwnd(), WM_CLEANUP_FINISHED, 0, 0);
    return 0;
}

RunEnding RunCleaning(CleanToolDlg& dialog, HWND progress) {
    const std::string pathText = dialog.m_pathText.GetWindowText();

    // Only an explicit Yes goes on: a box that could not be shown (result 0)
    // must not count as consent to delete.
    CleanupScript& script = dialog.m_script;
    if (!script.IsAutostart() && pathText.empty() &&
        ShowMessageBox(IDS_NO_INSTALL_FOLDER, MB_YESNO) != IDYES) {
        return RunEnding::Declined;
    }

    const bool cleanAll = dialog.m_cleanAllCheck.SendMessage(BM_GETCHECK) != 0;
    const std::vector<int> ticked =
        cleanAll ? std::vector<int>() : TickedSections(dialog.m_productList);
    if (ShowMessageBox(ConfirmationText(script, cleanAll, ticked), MB_YESNO) != IDYES) {
        return RunEnding::Declined;
    }

    LogChosen(script, cleanAll, ticked);
    exitcode::Set(CarryOutRun(script, cleanAll, ticked, ProgressTarget{&dialog.m_progressDlg, progress},
                              dialog.m_runAccount));
    return RunEnding::Completed;
}

void ProgressTarget::Show(int position, int upperBound) const {
    if (dialog != nullptr) dialog->Report(window, position, upperBound);
}

int CarryOutRun(CleanupScript& script, bool cleanAll, const std::vector<int>& ticked,
                const ProgressTarget& progress, RunAccount& account) {
    CloseTrayApplications();
    LogSharedCounts(script);
    script.executedSections.clear();
    LeftoverCollector left;
    RunReport report(script);
    RunChosenSections(script, cleanAll, ChosenSections(script, cleanAll, ticked), progress, account);
    return EndCleaningRun(script, left.Take(), report);
}

}  // namespace ovrin
