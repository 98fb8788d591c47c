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
    // dialog or one of its children; TRUE when the message is used up.
    virtual BOOL PreTranslateMessage(MSG& message);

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
    Window* FindBoundControl(UINT id) const;

    UINT templateId_;
    HWND parent_;
    std::vector<std::pair<int, Window*>> bound_;
};

}  // namespace ovrin
