#include "app/ProgressBarDlg.h"

#include "app/CleaningMessages.h"
#include "res/ResourceIds.h"

const ovrin::RuntimeClass ProgressBarDlg::classProgressBarDlg = {"ProgressBarDlg"};

ProgressBarDlg::ProgressBarDlg() : ovrin::Dialog(IDD_PROGRESS) {}

const ovrin::RuntimeClass* ProgressBarDlg::GetRuntimeClass() const {
    return &classProgressBarDlg;
}

void ProgressBarDlg::DoDataExchange() { BindControl(IDC_PROGRESS, m_progress); }

BOOL ProgressBarDlg::OnInitDialog() {
    BOOL result = ovrin::Dialog::OnInitDialog();
    m_published.store(GetSafeHwnd());
    return result;
}

// Unpublished before the window goes, so that the worker of the next press
// of "Clean" waits for the next window instead of posting to this one.
INT_PTR ProgressBarDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) m_published.store(nullptr);
    return ovrin::Dialog::HandleMessage(message, wParam, lParam);
}

// The window has no close box and Escape is swallowed: only the worker's
// message whose position exceeds its bound ends it, after setting the bar.
BOOL ProgressBarDlg::PreTranslateMessage(MSG& message) {
    if (message.message == WM_CLEANUP_PROGRESS) {
        const LONG position = static_cast<LONG>(message.wParam);
        const LONG upperBound = static_cast<LONG>(message.lParam);
        if (position > upperBound) EndDialog(0);
        m_progress.SetRange32(0, upperBound);
        m_progress.SetPos(position);
    } else if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        return TRUE;
    }
    return ovrin::Dialog::PreTranslateMessage(message);
}
