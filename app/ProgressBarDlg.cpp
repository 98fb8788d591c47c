#include "app/ProgressBarDlg.h"

#include "res/ResourceIds.h"

const ovrin::RuntimeClass ProgressBarDlg::classProgressBarDlg = {"ProgressBarDlg"};

ProgressBarDlg::ProgressBarDlg() : ovrin::Dialog(IDD_PROGRESS) {}

const ovrin::RuntimeClass* ProgressBarDlg::GetRuntimeClass() const {
    return &classProgressBarDlg;
}

void ProgressBarDlg::DoDataExchange() { BindControl(IDC_PROGRESS, m_progress); }

// The cleaning run's messages are handled here (the next step of the work).
BOOL ProgressBarDlg::PreTranslateMessage(MSG& message) {
    return ovrin::Dialog::PreTranslateMessage(message);
}
