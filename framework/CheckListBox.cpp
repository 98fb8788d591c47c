/*
 * Gives a system list box ticks that the system does not store. SubclassProc finds the object
 * through a window property and hands messages to HandleMessage, which turns clicks and the space
 * bar into Toggle, passes the rest to the list's original procedure and then lets TrackItems bring
 * checks_ in line with what the list did. DrawItem paints from checks_, so SetCheck only stores
 * the tick and invalidates the row. Ticks exist only between Attach and Detach.
 */
#include "framework/CheckListBox.h"

#include <algorithm>

namespace ovrin {

namespace {

const char kObjectProperty[] = "OvrinCheckListObject";
constexpr int kBoxSize = 13;  // the system's check box on 96 dpi, 95 and NT 4 alike

}  // namespace

CheckListBox::~CheckListBox() { Detach(); }

void CheckListBox::Attach(HWND hwnd) {
    // Without this, attaching the same window twice would save SubclassProc as its own original
    // and recurse without end.
    Detach();
    Window::Attach(hwnd);
    // Items already in the list start unticked; max keeps LB_ERR (-1) from becoming a huge size.
    checks_.assign(static_cast<size_t>(std::max(GetCount(), 0)), 0);
    if (hwnd == nullptr) return;
    ::SetPropA(hwnd, kObjectProperty, reinterpret_cast<HANDLE>(this));
    // The property must be set before this swap: SubclassProc sends a window without it to
    // DefWindowProcA, bypassing the list's own procedure.
    original_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CheckListBox::SubclassProc)));

    // WM_MEASUREITEM came before the dialog font was set; measure now.
    HDC dc = ::GetDC(hwnd);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    // A 16-pixel font gives rows of 18; an 11-pixel font gives 15, because the box sets the
    // minimum.
    int height = std::max<int>(metrics.tmHeight, kBoxSize) + 2;
    SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
}

void CheckListBox::Detach() {
    // The window may already be gone, or may never have been subclassed; then only the members are
    // reset.
    if (hwnd_ != nullptr && original_ != nullptr && ::IsWindow(hwnd_)) {
        ::SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        ::RemovePropA(hwnd_, kObjectProperty);
    }
    original_ = nullptr;
    hwnd_ = nullptr;
    checks_.clear();
}

int CheckListBox::AddString(const std::string& text) const {
    // No tick is added here: the message passes through SubclassProc, where TrackItems inserts it
    // at the index the list returns.
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CheckListBox::GetCheck(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= checks_.size()) return 0;
    return checks_[static_cast<size_t>(index)];
}

void CheckListBox::SetCheck(int index, int check) {
    if (index < 0 || static_cast<size_t>(index) >= checks_.size()) return;
    // Any nonzero state is stored as 1, so Toggle only ever flips between 0 and 1.
    checks_[static_cast<size_t>(index)] = check != 0 ? 1 : 0;
    InvalidateItem(index);
}

void CheckListBox::Toggle(int index) { SetCheck(index, GetCheck(index) == 0); }

void CheckListBox::InvalidateItem(int index) const {
    RECT rect;
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) !=
        LB_ERR) {
        ::InvalidateRect(hwnd_, &rect, FALSE);
    }
}

bool CheckListBox::HitsCheckBox(LPARAM point, int& index) const {
    LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, point);
    if (HIWORD(hit) != 0) return false;  // below the last item
    index = LOWORD(hit);
    RECT rect;
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) ==
        LB_ERR) {
        return false;
    }
    // Client coordinates are signed: without the cast, -1 would read as 65535.
    int x = static_cast<short>(LOWORD(point));
    // With left 0 and a row 18 high, x from 0 to 17 hits. DrawItem lays out its square by the same
    // rule, so the two must change together.
    return x >= rect.left && x < rect.left + (rect.bottom - rect.top);
}

// Keeps the ticks parallel to the items, whoever adds or removes them.
void CheckListBox::TrackItems(UINT message, WPARAM wParam, LRESULT result) {
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        // The result is the index where the item landed, which a sorted list chooses itself. Ticks
        // 1,0,1 with result 1 become 1,0,0,1; a result equal to the size appends, and negative
        // error codes change nothing.
        if (result >= 0 && static_cast<size_t>(result) <= checks_.size()) {
            checks_.insert(checks_.begin() + result, 0);
        }
        break;
    case LB_DELETESTRING:
        // Here wParam is the deleted index; the result is only the number of items left, or
        // LB_ERR.
        if (result != LB_ERR && wParam < checks_.size()) checks_.erase(checks_.begin() + wParam);
        break;
    case LB_RESETCONTENT:
        checks_.clear();
        break;
    default:
        break;
    }
}

LRESULT CheckListBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The tick changes first; the list's own handling then selects the
        // item, so a click on an unselected item notifies LBN_SELCHANGE.
        int index = 0;
        if (HitsCheckBox(lParam, index)) Toggle(index);
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            int caret = static_cast<int>(SendMessage(LB_GETCARETINDEX));
            if (caret >= 0 && caret < GetCount()) Toggle(caret);
            // The key is used up even when no item has the caret, so the list's own space handling
            // never runs.
            return 0;
        }
        break;
    case WM_CHAR:
        // Otherwise the list would search for an item beginning with a blank.
        if (wParam == ' ') return 0;
        break;
    default:
        break;
    }
    WNDPROC original = original_;
    LRESULT result = ::CallWindowProcA(original, hwnd_, message, wParam, lParam);
    // Runs after the list's own procedure because it needs the result: a failed insertion or
    // deletion must leave the ticks alone.
    TrackItems(message, wParam, result);
    return result;
}

LRESULT CALLBACK CheckListBox::SubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    auto* self = reinterpret_cast<CheckListBox*>(::GetPropA(hwnd, kObjectProperty));
    if (self == nullptr) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Detach clears original_, so it is saved first; the list's own procedure must still
        // receive this last message.
        WNDPROC original = self->original_;
        self->Detach();
        return ::CallWindowProcA(original, hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

BOOL CheckListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    // An item id of -1 means the list is empty: there is no row to paint, only the focus to show.
    if (item.itemID == static_cast<UINT>(-1)) {
        if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
        return TRUE;
    }
    const int index = static_cast<int>(item.itemID);
    const int height = rect.bottom - rect.top;
    const bool enabled = ::IsWindowEnabled(hwnd_) != FALSE;
    // A disabled list shows no selection: its rows are all grey on the
    // window colour, as the system draws a disabled list of its own.
    const bool selected = enabled && (item.itemState & ODS_SELECTED) != 0;

    RECT square = {rect.left, rect.top, rect.left + height, rect.bottom};
    ::FillRect(dc, &square, ::GetSysColorBrush(COLOR_WINDOW));
    // Rows lower than 13 shrink the box to fit. In a row 18 high the margin is (18 - 13) / 2 = 2
    // pixels at the left and top.
    const int size = std::min(kBoxSize, height);
    RECT box = {square.left + (height - size) / 2, square.top + (height - size) / 2, 0, 0};
    box.right = box.left + size;
    box.bottom = box.top + size;
    UINT boxState = DFCS_BUTTONCHECK | (GetCheck(index) ? DFCS_CHECKED : 0) |
                    (enabled ? 0 : DFCS_INACTIVE);
    ::DrawFrameControl(dc, &box, DFC_BUTTON, boxState);

    RECT textRect = {square.right, rect.top, rect.right, rect.bottom};
    ::FillRect(dc, &textRect, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    std::string text;
    LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length > 0) {
        // LB_GETTEXT also writes a terminating zero, hence the extra character; the resize below
        // drops it again.
        text.assign(static_cast<size_t>(length) + 1, '\0');
        LRESULT copied = SendMessage(LB_GETTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    }
    int textColour = !enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    ::SetTextColor(dc, ::GetSysColor(textColour));
    ::SetBkMode(dc, TRANSPARENT);
    RECT textArea = textRect;
    textArea.left += 2;
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &textRect);
    return TRUE;
}

}  // namespace ovrin
