// The common controls' progress bar (msctls_progress32). The class exists
// once InitCommonControls has run, which the program does at its start.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/Window.h"

namespace ovrin {

class ProgressCtrl : public Window {
public:
    void SetRange32(int lower, int upper) const {
        SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
    }
    int SetPos(int position) const {
        return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position)));
    }
};

}  // namespace ovrin
