// What stands in for the windows of a run with windows while a quiet run
// goes on: one hidden top-level window, on the thread that waits for the
// run's worker and pumps its messages meanwhile. The system asks every
// top-level window before a log-off or shutdown, so the quiet run refuses
// one as the window runs do, and hears it when the session ends anyway.
// The window is never shown.
#pragma once

#include <windows.h>

#include "app/RunAccount.h"

namespace ovrin {

// The window's class, by which a test or an administrator's tool finds it.
extern const char kQuietSessionWindowClass[];

class QuietSessionWindow {
public:
    // `account` is the run's, read when the session ends.
    explicit QuietSessionWindow(const RunAccount& account);
    ~QuietSessionWindow();
    QuietSessionWindow(const QuietSessionWindow&) = delete;
    QuietSessionWindow& operator=(const QuietSessionWindow&) = delete;

    // Pumps this thread's messages until `handle` is signalled. WM_QUIT
    // from another program ends nothing: the run goes on.
    void WaitFor(HANDLE handle);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    const RunAccount& account_;
    HWND hwnd_ = nullptr;
};

}  // namespace ovrin
