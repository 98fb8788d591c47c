// An owner-drawn list box (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS) that draws a
// two-state check box in front of every item. A click on the box or the
// space bar ticks or unticks the item; the item data stays free for the
// caller (the product list keeps section indexes there).
//
// Geometry: the box sits in a square as wide as an item is high at the left
// end of the item; a click anywhere in that square hits the box.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/Window.h"

namespace ovrin {

class CheckListBox : public Window {
public:
    ~CheckListBox() override;

    // Subclasses the list and sets the item height from its font.
    void Attach(HWND hwnd) override;

    int AddString(const std::string& text) const;
    void ResetContent() const { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data) const {
        return static_cast<int>(
            SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    int GetCheck(int index) const;
    void SetCheck(int index, int check);

    BOOL DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void TrackItems(UINT message, WPARAM wParam, LRESULT result);
    bool HitsCheckBox(LPARAM point, int& index) const;
    void Toggle(int index);
    void InvalidateItem(int index) const;
    void Detach();

    WNDPROC original_ = nullptr;
    std::vector<int> checks_;  // parallel to the list's items
};

}  // namespace ovrin
