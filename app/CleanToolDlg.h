// The main dialog (template 102): the product list, "Manual find...",
// "Clean", "Clean All" and "Exit". It lives for the whole run of the tool and
// owns the script, the progress window and the start-up probe counts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ProgressBarDlg.h"
#include "app/RunAccount.h"
#include "discovery/StartupProbes.h"
#include "framework/Button.h"
#include "framework/CheckListBox.h"
#include "framework/Dialog.h"
#include "script/CleanupScript.h"

namespace ovrin {

class CleanToolDlg : public Dialog {
public:
    // `commandLine`: the switches the tool was started with (none by default).
    explicit CleanToolDlg(const CommandLine& commandLine = CommandLine(), HWND parent = nullptr);

    // Start-up and the product list (StartupSequence.cpp).
    void RunStartupSequence();
    int TryInstallFolder(const std::string& folder);
    void ShowProducts(const std::string& folder);  // the folder and m_probes' products
    int TickChosenProducts();  // those /product names; returns how many
    std::string BrowseForFolder(UINT titleId);
    void OnManualFind();
    void UpdateControlStates();

    // The cleaning run (CleaningRun.cpp). Returns once the run and its worker
    // have ended; does nothing while a run goes on.
    void OnClean();

    Static m_pathText;
    CleanupScript m_script;
    ProgressBarDlg m_progressDlg;
    StartupProbes m_probes;
    HICON m_hIcon;
    CheckListBox m_productList;
    Button m_cleanButton;
    Button m_cleanAllCheck;
    // What the run under way has still to do (the worker keeps it).
    RunAccount m_runAccount;
    // The switches the tool was started with: the install folder given, and
    // whether the run is quiet.
    const CommandLine m_commandLine;

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WORD id, WORD code, HWND control) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL OnSysCommand(WPARAM command, LPARAM lParam);
    BOOL OnPaint();
    HICON OnQueryDragIcon() const { return m_hIcon; }
};

}  // namespace ovrin
