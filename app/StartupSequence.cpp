// Start-up of the main dialog: the script check, the install folder, the
// probes and the product list, and the state of "Clean".
#include <cstddef>

#include "actions/FileActions.h"
#include "actions/ProbePass.h"
#include "app/CleanToolDlg.h"
#include "app/ExitCodes.h"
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
        exitcode::Set(exitcode::kScriptMissing);
        ovrin::ShowMessageBox(IDS_SCRIPT_MISSING, MB_OK);
        EndDialog(IDCANCEL);
        return;
    }

    const std::vector<std::string> candidates = ovrin::ReadInstallFolderCandidates();

    // No install folder is known yet, so @A expands to its "not set" text.
    m_registryCounts.push_back(0);
    for (int i = 1; i < m_script.GetSectionCount(); ++i) {
        m_registryCounts.push_back(m_script.RunSection(i, ovrin::ProbeRegistry));
    }

    for (const std::string& candidate : candidates) {
        if (TryInstallFolder(candidate) != 0) break;
    }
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
    if (found == 0) return 0;

    m_pathText.SetWindowText(folder);
    m_script.SetInstallFolder(folder);
    m_productList.ResetContent();
    // The label is read after the section's file probe, which may have
    // stored its version text.
    const ovrin::ProbePass pass;
    for (int i = 1; i < m_script.GetSectionCount(); ++i) {
        const unsigned int index = static_cast<unsigned int>(i);
        const std::int32_t fileTraces = m_script.RunSection(i, ovrin::ProbeFiles);
        const bool registryTraces =
            static_cast<std::size_t>(i) < m_registryCounts.size() && m_registryCounts[index] != 0;
        if (fileTraces == 0 && !registryTraces) continue;
        const std::string text =
            m_script.GetSectionName(index) + kFourBlanks + m_script.GetSectionLabel(index);
        const int item = m_productList.AddString(text);
        m_productList.SetItemData(item, static_cast<DWORD_PTR>(i));
    }
    return found;
}

void CleanToolDlg::OnManualFind() {
    const std::string folder = BrowseForFolder(IDS_BROWSE_TITLE);
    if (folder.empty()) return;
    if (TryInstallFolder(folder) == 0) ovrin::ShowMessageBox(IDS_INVALID_PATH, MB_OK);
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
