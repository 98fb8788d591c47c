// The progress window of a cleaning run (template 103). Its window exists
// only while a run is shown; the worker drives it by posted messages.
#pragma once

#include <windows.h>

#include <atomic>

#include "framework/Dialog.h"
#include "framework/ProgressCtrl.h"
#include "framework/RuntimeClass.h"

class ProgressBarDlg : public ovrin::Dialog {
public:
    ProgressBarDlg();

    static const ovrin::RuntimeClass classProgressBarDlg;
    virtual const ovrin::RuntimeClass* GetRuntimeClass() const;

    // Takes the worker's WM_CLEANUP_PROGRESS and swallows Escape.
    BOOL PreTranslateMessage(MSG& message) override;

    // The window while it exists, else null; the worker thread polls it.
    HWND PublishedWindow() const { return m_published.load(); }

    ovrin::ProgressCtrl m_progress;

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Written on the user-interface thread, read by the worker: atomic, so
    // the worker sees the window as soon as it exists.
    std::atomic<HWND> m_published{nullptr};
};
