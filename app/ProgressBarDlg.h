// The progress window of a cleaning run (template 103). Its window exists
// only while a run is shown; the worker drives it by posted messages.
#pragma once

#include "framework/Dialog.h"
#include "framework/ProgressCtrl.h"
#include "framework/RuntimeClass.h"

class ProgressBarDlg : public ovrin::Dialog {
public:
    ProgressBarDlg();

    static const ovrin::RuntimeClass classProgressBarDlg;
    virtual const ovrin::RuntimeClass* GetRuntimeClass() const;

    BOOL PreTranslateMessage(MSG& message) override;

    ovrin::ProgressCtrl m_progress;

protected:
    void DoDataExchange() override;
};
