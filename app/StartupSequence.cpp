// Start-up of the main dialog: the script check, the install folder, the
// probes and the product list, and the state of "Clean".
#include <cstddef>

#include "actions/FileActions.h"
#include "app/CleanToolDlg.h"
#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/LogHead.h"
#include "app/ProductDiscovery.h"
#include "app/RunLog.h"
#include "app/InstallFolderCandidates.h"
#include "framework/MessageBox.h"
#include "res/ResourceIds.h"

namespace {
const char kFourBlanks[] = "    ";
}

void CleanToolDlg::RunStartupSequence() {
    // An empty folder stands for the working directory. Whatever the script
    // object holds, a missing file ends the tool before its window shows.
    if (!ovrin::WorkingFolderHasFile(ovrin::kScriptFileName)) {
        ovrin::LogLine("The script is missing from the working folder: nothing was changed.");
        exitcode::Set(exitcode::kScriptMissing);
        ovrin::ShowMessageBox(IDS_SCRIPT_MISSING, MB_OK);
        EndDialog(IDCANCEL);
        return;
    }

    ovrin::LogScriptFile();
    const std::vector<std::string> candidates = ovrin::ReadInstallFolderCandidates();
    m_registryCounts = ovrin::ProbeRegistryTraces(m_script);

    const std::string folder = ovrin::ChooseInstallFolder(candidates, ovrin::CurrentCommandLine().installFolder);
    if (!folder.empty()) AcceptInstallFolder(folder);
    UpdateControlStates();

    if (m_script.IsAutostart()) {
        ShowWindow(SW_SHOWMINIMIZED);
        m_cleanAllCheck.SetCheck(BST_CHECKED);
        UpdateControlStates();
        OnClean();
        EndDialog(0);
    }
}

int CleanToolDlg::TryInstallFolder(const std::string& folder) {
    const int found = ovrin::CountProductSubfolders(folder);
    if (found != 0) AcceptInstallFolder(folder);
    return found;
}

void CleanToolDlg::AcceptInstallFolder(const std::string& folder) {
    m_pathText.SetWindowText(folder);
    m_productList.ResetContent();
    // The labels are read after the file probes, which may have stored
    // version texts.
    for (int section : ovrin::ProbeProducts(m_script, folder, m_registryCounts)) {
        const unsigned int index = static_cast<unsigned int>(section);
        const std::string text = m_script.GetSectionName(index) + kFourBlanks + m_script.GetSectionLabel(index);
        const int item = m_productList.AddString(text);
        m_productList.SetItemData(item, static_cast<DWORD_PTR>(section));
    }
}

void CleanToolDlg::OnManualFind() {
    const std::string folder = BrowseForFolder(IDS_BROWSE_TITLE);
    if (folder.empty()) return;
    ovrin::LogInstallFolder(folder, "chosen by hand");
    if (TryInstallFolder(folder) == 0) {
        ovrin::LogLine("    rejected: it holds none of the product subfolders");
        ovrin::ShowMessageBox(IDS_INVALID_PATH, MB_OK);
    }
    UpdateControlStates();
}

// Ticks in the list count only while "Clean All" is not ticked; the scan
// stops at the first ticked item.
void CleanToolDlg::UpdateControlStates() {
    if (m_cleanAllCheck.GetCheck() != 0) {
        m_productList.EnableWindow(FALSE);
        m_cleanButton.EnableWindow(TRUE);
        return;
    }
    m_productList.EnableWindow(TRUE);
    bool anyTicked = false;
    const int count = m_productList.GetCount();
    for (int i = 0; i < count && !anyTicked; ++i) anyTicked = m_productList.GetCheck(i) != 0;
    m_cleanButton.EnableWindow(anyTicked ? TRUE : FALSE);
}
