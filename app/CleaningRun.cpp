#include "app/CleaningRun.h"

#include <optional>
#include <string>
#include <vector>

#include "app/CarryOutRun.h"
#include "app/CleanToolDlg.h"
#include "app/CleaningMessages.h"
#include "app/ExitCodes.h"
#include "app/RunChoiceLog.h"
#include "app/SessionEnd.h"
#include "app/WorkerStart.h"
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

}  // namespace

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
                              dialog.m_runAccount, dialog.m_commandLine.quiet));
    return RunEnding::Completed;
}

}  // namespace ovrin
