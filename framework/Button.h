// A push button or check box.
#pragma once

#include "framework/Window.h"

namespace ovrin {

class Button : public Window {
public:
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int state) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
};

}  // namespace ovrin
