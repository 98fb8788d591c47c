// A window handle with the few operations the dialogs use. Controls are
// Windows that a dialog binds to its children (Dialog::BindControl).
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

class Window {
public:
    virtual ~Window() = default;

    HWND GetSafeHwnd() const { return hwnd_; }

    // Binds the object to a child window; controls that subclass override it.
    virtual void Attach(HWND hwnd) { hwnd_ = hwnd; }

    // Owner-drawn controls answer these for their parent dialog.
    virtual BOOL MeasureItem(MEASUREITEMSTRUCT&) { return FALSE; }
    virtual BOOL DrawItem(const DRAWITEMSTRUCT&) { return FALSE; }

    // windows.h maps these names to their ...A forms, which is what we want.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(hwnd_, message, wParam, lParam);
    }
    void SetWindowText(const std::string& text) const { ::SetWindowTextA(hwnd_, text.c_str()); }
    std::string GetWindowText() const;
    BOOL EnableWindow(BOOL enable) const { return ::EnableWindow(hwnd_, enable); }
    BOOL ShowWindow(int command) const { return ::ShowWindow(hwnd_, command); }
    BOOL IsIconic() const { return ::IsIconic(hwnd_); }

protected:
    HWND hwnd_ = nullptr;
};

// A static text control.
class Static : public Window {};

}  // namespace ovrin
