// Gives a modal dialog the messages of its loop before they are dispatched.
// DialogBoxParamA's loop hands every message to IsDialogMessage, which first
// calls the thread's WH_MSGFILTER hooks with MSGF_DIALOGBOX; the hook passes
// messages for the innermost of our running dialogs (or its children) to its
// PreTranslateMessage. One hook serves all nested dialogs; dialogs run on
// the user-interface thread only.
#pragma once

#include <windows.h>

namespace ovrin {

class Dialog;

class ModalMessageFilter {
public:
    explicit ModalMessageFilter(Dialog& dialog);
    ~ModalMessageFilter();
    ModalMessageFilter(const ModalMessageFilter&) = delete;
    ModalMessageFilter& operator=(const ModalMessageFilter&) = delete;

private:
    static LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam);

    Dialog& dialog_;
    ModalMessageFilter* outer_;
};

}  // namespace ovrin
