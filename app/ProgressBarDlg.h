// The progress window of a cleaning run (template 103). Its window exists
// only while a run is shown; the worker drives it by posted messages, and
// nothing else ends it: it is held open against Enter, Escape, WM_CLOSE,
// SC_CLOSE and IDOK or IDCANCEL commands from anywhere.
#pragma once

#include <windows.h>

#include <atomic>

#include "app/LatestProgress.h"
#include "framework/Dialog.h"
#include "framework/ProgressCtrl.h"
#include "framework/RuntimeClass.h"

namespace ovrin {

class ProgressBarDlg : public Dialog {
public:
    // What RunFor returns: how the window ended.
    enum Ending {
        kNoWindow = -1,       // the window could not be made
        kClosedByWorker = 0,  // the worker's close message
        kWorkerEnded = 1,     // the worker ended without sending it
    };

    ProgressBarDlg();

    static const RuntimeClass classProgressBarDlg;
    virtual const RuntimeClass* GetRuntimeClass() const;

    // Shows the window for the run of `worker` (a thread handle, which stays
    // the caller's) until the worker closes it, or until the worker has ended
    // without doing so; returns once the worker has ended.
    Ending RunFor(HANDLE worker);

    // Escape and Enter never reach the dialog manager.
    BOOL PreTranslateMessage(MSG& message) override;

    // For the worker: the window once it exists; null when the user-interface
    // thread could not make it, so that the worker gives up instead of
    // waiting for good.
    HWND WaitForWindow() const;

    // For the worker: shows `position` of `upperBound` in `window` (this
    // dialog's, from WaitForWindow), coalesced with the reports the window
    // has not taken yet; the close message is posted apart.
    void Report(HWND window, LONG position, LONG upperBound) { m_latest.Report(window, position, upperBound); }

    ProgressCtrl m_progress;

protected:
    void DoDataExchange() override;
    BOOL OnInitDialog() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static void WaitForWorker(HANDLE worker);
    void OnProgress(LONG position, LONG upperBound);
    void OnWatchTimer();
    void EndRun(Ending ending);

    HANDLE m_worker = nullptr;
    bool m_ended = false;
    // Written on the user-interface thread, read by the worker: atomic, so
    // the worker sees the window as soon as it exists.
    std::atomic<HWND> m_published{nullptr};
    std::atomic<bool> m_noWindow{false};
    LatestProgress m_latest;
};

}  // namespace ovrin
