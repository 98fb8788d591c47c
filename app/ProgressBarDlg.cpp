#include "app/ProgressBarDlg.h"

#include "app/CleaningMessages.h"
#include "res/ResourceIds.h"

namespace ovrin {

namespace {

// How often the window looks whether its worker still lives. A worker that
// ends normally closes the window itself; this only finds one that died.
const UINT_PTR kWatchTimer = 1;
const UINT kWatchIntervalMs = 100;

}  // namespace

const RuntimeClass ProgressBarDlg::classProgressBarDlg = {"ProgressBarDlg"};

ProgressBarDlg::ProgressBarDlg() : Dialog(IDD_PROGRESS) { SetHeldOpen(true); }

const RuntimeClass* ProgressBarDlg::GetRuntimeClass() const {
    return &classProgressBarDlg;
}

void ProgressBarDlg::DoDataExchange() { BindControl(IDC_PROGRESS, m_progress); }

// Sent messages are answered while the worker ends: it may still read the
// main dialog's controls, which sends to this thread.
void ProgressBarDlg::WaitForWorker(HANDLE worker) {
    while (::MsgWaitForMultipleObjects(1, &worker, FALSE, INFINITE, QS_SENDMESSAGE) ==
           WAIT_OBJECT_0 + 1) {
        MSG message;
        ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
}

// A window that could not be made is reported to the worker until it has
// ended, and forgotten then, so that the worker of the next run waits for
// its window again.
ProgressBarDlg::Ending ProgressBarDlg::RunFor(HANDLE worker) {
    m_worker = worker;
    m_ended = false;
    const INT_PTR result = DoModal();
    if (result == kNoWindow) m_noWindow.store(true);
    m_worker = nullptr;
    WaitForWorker(worker);
    m_noWindow.store(false);
    return result == kWorkerEnded ? kWorkerEnded : result == kNoWindow ? kNoWindow : kClosedByWorker;
}

HWND ProgressBarDlg::WaitForWindow() const {
    HWND window = nullptr;
    while ((window = m_published.load()) == nullptr && !m_noWindow.load()) ::Sleep(1);
    return window;
}

BOOL ProgressBarDlg::OnInitDialog() {
    BOOL result = Dialog::OnInitDialog();
    if (m_worker != nullptr) ::SetTimer(GetSafeHwnd(), kWatchTimer, kWatchIntervalMs, nullptr);
    m_latest.Reset();
    m_published.store(GetSafeHwnd());
    return result;
}

// The worker's messages are handled here, in the dialog procedure, and not
// in PreTranslateMessage: whatever loop of the thread dispatches them (the
// modal loop, the loop that moves the window while it is dragged, a message
// box's), they reach this window.
INT_PTR ProgressBarDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLEANUP_PROGRESS: {
        LONG position = static_cast<LONG>(wParam);
        LONG upperBound = static_cast<LONG>(lParam);
        if (position <= upperBound) m_latest.Take(position, upperBound);
        OnProgress(position, upperBound);
        return TRUE;
    }
    case WM_TIMER:
        if (wParam != kWatchTimer) break;
        OnWatchTimer();
        return TRUE;
    case WM_DESTROY:
        // Unpublished before the window goes, so that the worker of the next
        // press of "Clean" waits for the next window instead of posting to
        // this one.
        m_published.store(nullptr);
        break;
    default:
        break;
    }
    return Dialog::HandleMessage(message, wParam, lParam);
}

// A position above the bound closes the window, after setting the bar.
void ProgressBarDlg::OnProgress(LONG position, LONG upperBound) {
    if (position > upperBound) EndRun(kClosedByWorker);
    m_progress.SetRange32(0, upperBound);
    m_progress.SetPos(position);
}

// A worker that closed the window as its last act may have ended before its
// message was taken from the queue; the message then still comes.
void ProgressBarDlg::OnWatchTimer() {
    if (m_ended || ::WaitForSingleObject(m_worker, 0) != WAIT_OBJECT_0) return;
    MSG pending;
    if (::PeekMessageA(&pending, GetSafeHwnd(), WM_CLEANUP_PROGRESS, WM_CLEANUP_PROGRESS,
                       PM_NOREMOVE)) {
        return;
    }
    EndRun(kWorkerEnded);
}

void ProgressBarDlg::EndRun(Ending ending) {
    if (m_ended) return;
    m_ended = true;
    ::KillTimer(GetSafeHwnd(), kWatchTimer);
    EndDialog(ending);
}

BOOL ProgressBarDlg::PreTranslateMessage(MSG& message) {
    if (message.message == WM_KEYDOWN &&
        (message.wParam == VK_ESCAPE || message.wParam == VK_RETURN)) {
        return TRUE;
    }
    return Dialog::PreTranslateMessage(message);
}

}  // namespace ovrin
