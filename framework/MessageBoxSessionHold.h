// While a run goes on, the message boxes it shows (the worker's questions
// and prompts, the last message) refuse the end of the session as the run's
// dialogs do: a message box is a window of the tool's too, and the system
// asks each one. The boxes are the system's own, so each is subclassed as
// it is made, on whichever thread shows it.
#pragma once

#include <windows.h>

namespace ovrin {

// Turned on for the length of a run; read by every thread.
void SetMessageBoxesRefuseSessionEnd(bool refuse);

// For ShowMessageBox: while it lives, and while the boxes refuse, a box the
// calling thread makes is subclassed.
class MessageBoxSessionHold {
public:
    MessageBoxSessionHold();
    ~MessageBoxSessionHold();
    MessageBoxSessionHold(const MessageBoxSessionHold&) = delete;
    MessageBoxSessionHold& operator=(const MessageBoxSessionHold&) = delete;

private:
    static LRESULT CALLBACK CreationProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HHOOK hook_ = nullptr;
};

}  // namespace ovrin
