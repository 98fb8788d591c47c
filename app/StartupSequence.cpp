// Start-up of the main dialog: the script check, the install folder, the
// probes and the product list, and the state of "Clean".
#include <algorithm>
#include <cstddef>

#include "actions/FileActions.h"
#include "app/CleanToolDlg.h"
#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/LogHead.h"
#include "app/MachineScript.h"
#include "app/ProductChoice.h"
#include "app/ProductDiscovery.h"
#include "app/RunLog.h"
#include "discovery/StartupProbes.h"
#include "framework/MessageBox.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

namespace {

// The message names both folders, the given one first.
std::string InstallFolderMissedText(const MissedInstallFolder& missed) {
    std::string text = LoadResourceString(IDS_INSTALL_FOLDER_MISSED);
    std::size_t from = 0;
    for (const std::string* folder : {&missed.given, &missed.candidate}) {
        const std::size_t mark = text.find("%s", from);
        if (mark == std::string::npos) break;
        text.replace(mark, 2, *folder);
        from = mark + folder->size();
    }
    return text;
}

}  // namespace

void CleanToolDlg::RunStartupSequence() {
    // An empty folder stands for the working directory. Whatever the script
    // object holds, a missing file ends the tool before its window shows.
    if (!WorkingFolderHasFile(kScriptFileName)) {
        LogLine("The script is missing from the working folder: nothing was changed.");
        exitcode::Set(exitcode::kScriptMissing);
        ShowMessageBox(IDS_SCRIPT_MISSING, MB_OK);
        EndDialog(IDCANCEL);
        return;
    }

    LogScriptFile();
    if (const DWORD error = ScriptReadError()) {
        LogScriptUnreadable(error);
        exitcode::Set(exitcode::kScriptUnreadable);
        ShowMessageBox(IDS_SCRIPT_UNREADABLE, MB_OK);
        EndDialog(IDCANCEL);
        return;
    }
    if (!CheckProductNames(m_script, m_commandLine.products)) {
        exitcode::Set(exitcode::kInvalidCommandLine);
        ShowMessageBox(UnknownProductText(m_script, m_commandLine.products), MB_OK);
        EndDialog(IDCANCEL);
        return;
    }
    const MissedInstallFolder missed = GivenFolderMissesCandidate(m_commandLine.installFolder);
    if (missed.Missed()) {
        LogLine(missed.LogText());
        exitcode::Set(exitcode::kNoInstallFolder);
        ShowMessageBox(InstallFolderMissedText(missed), MB_OK);
        EndDialog(IDCANCEL);
        return;
    }
    const std::string folder =
        RunProgramStartupProbes(m_script, m_probes, m_commandLine.installFolder);
    if (!folder.empty()) ShowProducts(folder);
    const int ticked = folder.empty() ? 0 : TickChosenProducts();
    UpdateControlStates();

    if (m_script.IsAutostart()) {
        // /product narrows the unattended run to the products it names.
        const bool chosen = !m_commandLine.products.empty();
        ShowWindow(SW_SHOWMINIMIZED);
        if (!chosen) m_cleanAllCheck.SetCheck(BST_CHECKED);
        UpdateControlStates();
        if (!chosen || ticked > 0) OnClean();
        else LogLine("None of the products named is listed: nothing to remove.");
        EndDialog(0);
    }
}

int CleanToolDlg::TryInstallFolder(const std::string& folder) {
    const int found = ovrin::TryInstallFolder(m_script, folder, m_probes);
    if (found != 0) ShowProducts(folder);
    return found;
}

void CleanToolDlg::ShowProducts(const std::string& folder) {
    m_pathText.SetWindowText(folder);
    m_productList.ResetContent();
    for (const ListedProduct& product : m_probes.products) {
        const int item = m_productList.AddString(product.text);
        m_productList.SetItemData(item, static_cast<DWORD_PTR>(product.section));
    }
}

// Only the list of start-up: a folder chosen by hand refills the list
// without ticks, as it always has.
int CleanToolDlg::TickChosenProducts() {
    const ProductChoice choice = ChooseProducts(m_script, m_commandLine.products);
    if (choice.all) return 0;
    const std::vector<int> listed = ListedChosen(m_script, m_probes, choice);
    int ticked = 0;
    const int count = m_productList.GetCount();
    for (int item = 0; item < count; ++item) {
        const int section = static_cast<int>(m_productList.GetItemData(item));
        if (std::find(listed.begin(), listed.end(), section) == listed.end()) continue;
        m_productList.SetCheck(item, BST_CHECKED);
        ++ticked;
    }
    return ticked;
}

void CleanToolDlg::OnManualFind() {
    const std::string folder = BrowseForFolder(IDS_BROWSE_TITLE);
    if (folder.empty()) return;
    LogInstallFolder(folder, "chosen by hand");
    if (TryInstallFolder(folder) == 0) {
        LogLine("    rejected: it holds none of the product subfolders");
        ShowMessageBox(IDS_INVALID_PATH, MB_OK);
    } else {
        LogOffered(m_script, m_probes);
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

}  // namespace ovrin
