// A modal dialog on a template of the program's resources. The system's
// modal loop (DialogBoxIndirectParamA) runs it; the static dialog procedure recovers the object from
// the window's DWLP_USER slot and hands each message to HandleMessage.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "framework/Window.h"

namespace ovrin {

class Dialog : public Window {
public:
    // No parent: the dialog is owned by the main window (MainWindow.h).
    explicit Dialog(UINT templateId, HWND parent = nullptr);

    // Creates the window and runs its loop until EndDialog; returns the
    // result given to EndDialog, or -1 when the window could not be made.
    // EndDialog called during OnInitDialog returns at once: the window is
    // never shown, although the template asks for WS_VISIBLE.
    INT_PTR DoModal();
    void EndDialog(INT_PTR result) const { ::EndDialog(hwnd_, result); }

    // Called for every message the modal loop takes from the queue for this
    // dialog or one of its children; TRUE when the message is used up. Other
    // loops of the thread (a window being dragged, a message box) never call
    // it, so nothing that must not be lost may depend on it.
    virtual BOOL PreTranslateMessage(MSG& message);

    // While held open the dialog ignores every request to close it: IDOK and
    // IDCANCEL commands (Enter, Escape, its buttons, or posted by another
    // program), WM_CLOSE and SC_CLOSE (close box, Alt+F4). EndDialog still
    // ends it. It also refuses the end of the session (WM_QUERYENDSESSION),
    // so that a log-off or shutdown does not cut short what it holds open.
    void SetHeldOpen(bool held) { heldOpen_ = held; }
    bool IsHeldOpen() const { return heldOpen_; }

protected:
    // Binds the dialog's controls (BindControl); runs from OnInitDialog and
    // again when the dialog closes with IDOK.
    virtual void DoDataExchange() {}
    virtual BOOL OnInitDialog();
    // TRUE when handled. The default ends the dialog on IDOK and IDCANCEL.
    virtual BOOL OnCommand(WORD id, WORD code, HWND control);
    // The dialog procedure's answer: FALSE leaves the message to the
    // system's dialog handling. Overrides call this for what they do not use.
    virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void BindControl(int id, Window& control);

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static bool IsCloseRequest(UINT message, WPARAM wParam);
    Window* FindBoundControl(UINT id) const;

    UINT templateId_;
    HWND parent_;
    std::vector<std::pair<int, Window*>> bound_;
    bool heldOpen_ = false;
};

}  // namespace ovrin
