#include "app/CleanToolDlg.h"

#include "app/AboutDlg.h"
#include "app/CleaningMessages.h"
#include "app/MachineScript.h"
#include "app/SessionEnd.h"
#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

// Constructing m_script loads and parses the script before any window exists.
CleanToolDlg::CleanToolDlg(const CommandLine& commandLine, HWND parent)
    : Dialog(IDD_CLEANTOOL_DIALOG, parent),
      m_script(LoadMachineScript()),
      m_hIcon(::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      m_commandLine(commandLine) {}

void CleanToolDlg::DoDataExchange() {
    BindControl(IDC_PATH_TEXT, m_pathText);
    BindControl(IDC_PRODUCT_LIST, m_productList);
    BindControl(IDC_CLEAN, m_cleanButton);
    BindControl(IDC_CLEAN_ALL, m_cleanAllCheck);
}

BOOL CleanToolDlg::OnInitDialog() {
    Dialog::OnInitDialog();

    if (HMENU menu = ::GetSystemMenu(GetSafeHwnd(), FALSE)) {
        std::string aboutEntry = LoadResourceString(IDS_ABOUTBOX);
        if (!aboutEntry.empty()) {
            ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            ::AppendMenuA(menu, MF_STRING, IDM_ABOUTBOX, aboutEntry.c_str());
        }
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    // May end the dialog before it is ever shown (script missing), and with
    // AUTOSTART runs the whole cleaning run and ends it.
    RunStartupSequence();
    return TRUE;
}

BOOL CleanToolDlg::OnCommand(WORD id, WORD code, HWND control) {
    if (id == IDC_PRODUCT_LIST) {
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK || code == LBN_KILLFOCUS) {
            UpdateControlStates();
            return TRUE;
        }
        return FALSE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_MANUAL_FIND:
            OnManualFind();
            return TRUE;
        case IDC_CLEAN:
            OnClean();
            return TRUE;
        case IDC_CLEAN_ALL:
            UpdateControlStates();
            return TRUE;
        default:
            break;
        }
    }
    return Dialog::OnCommand(id, code, control);
}

INT_PTR CleanToolDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        return OnSysCommand(wParam, lParam);
    case WM_PAINT:
        return OnPaint();
    case WM_QUERYDRAGICON:
        // One of the few messages whose answer is the dialog procedure's result.
        return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
    case WM_ENDSESSION:
        // The session ends now, a run notwithstanding: the system ends the
        // process once this returns.
        if (wParam != FALSE && IsHeldOpen()) ReportSessionEndDuringRun(m_runAccount.Unfinished());
        return TRUE;
    case WM_CLEANUP_FINISHED:
        // Posted by the cleaning worker: the dialog ends on its own thread.
        EndDialog(0);
        return TRUE;
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

// The low four bits of a system command are the system's own, so every id
// from 0x0010 to 0x001F opens the About box; not while a run holds the
// dialog open, since the box would be a second modal window beside the
// progress window.
BOOL CleanToolDlg::OnSysCommand(WPARAM command, LPARAM) {
    if ((command & 0xFFF0) != IDM_ABOUTBOX) return FALSE;
    if (IsHeldOpen()) return TRUE;
    AboutDlg about;
    about.DoModal();
    return TRUE;
}

// Minimised (only the AUTOSTART run does that), the dialog shows its icon
// centred in the client area.
BOOL CleanToolDlg::OnPaint() {
    if (!IsIconic()) return FALSE;
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(GetSafeHwnd(), &paint);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    int iconWidth = ::GetSystemMetrics(SM_CXICON);
    int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    ::GetClientRect(GetSafeHwnd(), &client);
    int x = (client.right - client.left - iconWidth + 1) / 2;
    int y = (client.bottom - client.top - iconHeight + 1) / 2;
    ::DrawIcon(dc, x, y, m_hIcon);
    ::EndPaint(GetSafeHwnd(), &paint);
    return TRUE;
}

}  // namespace ovrin
