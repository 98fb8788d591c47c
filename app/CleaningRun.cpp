#include "app/CleaningRun.h"

#include <string>
#include <vector>

#include "app/CleanToolDlg.h"
#include "app/ExitCodes.h"
#include "app/RunEnding.h"
#include "app/CleaningMessages.h"
#include "app/TrayApplications.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"
#include "script/CommandTable.h"

namespace {

// The section indexes of the ticked list items, in list order.
std::vector<int> TickedSections(const ovrin::CheckListBox& list) {
    std::vector<int> sections;
    const int count = list.GetCount();
    for (int item = 0; item < count; ++item) {
        if (list.GetCheck(item) != 0) sections.push_back(static_cast<int>(list.GetItemData(item)));
    }
    return sections;
}

// String 112 (it ends in a line break), then one bare section name a line.
std::string ConfirmationText(const ovrin::CleanupScript& script, bool cleanAll,
                             const std::vector<int>& ticked) {
    std::string text = ovrin::LoadResourceString(IDS_CONFIRM_REMOVAL);
    if (cleanAll) {
        for (int i = 1; i < script.GetSectionCount(); ++i) {
            const std::string name = script.GetSectionName(static_cast<unsigned int>(i));
            if (!ovrin::IsSharedSectionName(name)) text += name + "\n";
        }
    } else {
        for (int section : ticked) {
            text += script.GetSectionName(static_cast<unsigned int>(section)) + "\n";
        }
    }
    return text;
}

void PostProgress(HWND progress, int position, int upperBound) {
    ::PostMessageA(progress, WM_CLEANUP_PROGRESS, static_cast<WPARAM>(position),
                   static_cast<LPARAM>(upperBound));
}

void PostClose(HWND progress) { PostProgress(progress, 2, 1); }

// "Clean All" runs every section from 1, the shared ones included, with the
// section count as the bar's bound; otherwise the ticked sections, counted.
void RunChosenSections(ovrin::CleanupScript& script, bool cleanAll,
                       const std::vector<int>& ticked, HWND progress) {
    if (cleanAll) {
        const int count = script.GetSectionCount();
        for (int i = 1; i < count; ++i) {
            script.RunSection(i, ovrin::Execute);
            PostProgress(progress, i + 1, count);
        }
        return;
    }
    const int count = static_cast<int>(ticked.size());
    int done = 0;
    for (int section : ticked) {
        script.RunSection(section, ovrin::Execute);
        PostProgress(progress, ++done, count);
    }
}

}  // namespace

// The progress window is modal on this thread until the worker closes it;
// the main dialog is disabled meanwhile, so the worker alone uses the script
// and reads the dialog's controls.
void CleanToolDlg::OnClean() {
    // Windows 95 fails CreateThread when it is given no place for the id.
    DWORD threadId = 0;
    HANDLE thread = ::CreateThread(nullptr, 0, &CleaningThread, this, 0, &threadId);
    // Nobody waits for the worker; it ends on its own.
    if (thread != nullptr) ::CloseHandle(thread);
    m_progressDlg.DoModal();
    ::BringWindowToTop(GetSafeHwnd());
}

DWORD WINAPI CleaningThread(LPVOID dialog) {
    RunCleaning(*static_cast<CleanToolDlg*>(dialog));
    return 0;
}

void RunCleaning(CleanToolDlg& dialog) {
    const std::string pathText = dialog.m_pathText.GetWindowText();

    HWND progress = nullptr;
    while ((progress = dialog.m_progressDlg.PublishedWindow()) == nullptr) ::Sleep(1);

    // Only an explicit Yes goes on: a box that could not be shown (result 0)
    // must not count as consent to delete.
    ovrin::CleanupScript& script = dialog.m_script;
    if (!script.IsAutostart() && pathText.empty() &&
        ovrin::ShowMessageBox(IDS_NO_INSTALL_FOLDER, MB_YESNO) != IDYES) {
        exitcode::Set(exitcode::kDeclined);
        PostClose(progress);
        return;
    }

    const bool cleanAll = dialog.m_cleanAllCheck.SendMessage(BM_GETCHECK) != 0;
    const std::vector<int> ticked =
        cleanAll ? std::vector<int>() : TickedSections(dialog.m_productList);
    if (ovrin::ShowMessageBox(ConfirmationText(script, cleanAll, ticked), MB_YESNO) != IDYES) {
        exitcode::Set(exitcode::kDeclined);
        PostClose(progress);
        return;
    }

    CloseTrayApplications();
    script.executedSections.clear();
    LeftoverCollector left;
    RunChosenSections(script, cleanAll, ticked, progress);
    exitcode::Set(EndCleaningRun(script, left.Take()));
    PostClose(progress);
    ::PostMessageA(dialog.GetSafeHwnd(), WM_CLEANUP_FINISHED, 0, 0);
}
