// The framework's dialog base and check list, run in this process on the
// tool's own templates (linked into the test program).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>

#include "framework/CheckListBox.h"
#include "framework/Dialog.h"
#include "res/ResourceIds.h"

namespace {

constexpr UINT kPrivateMessage = WM_APP + 1;

// A dialog whose OnInitDialog runs a test's code, and which notes whether it
// was ever shown and which private messages reached its procedure.
class ProbeDialog : public ovrin::Dialog {
public:
    ProbeDialog(UINT templateId, std::function<void(ProbeDialog&)> init)
        : ovrin::Dialog(templateId), init_(std::move(init)) {}

    bool shown = false;
    bool privateMessageDispatched = false;
    bool privateMessageFiltered = false;
    ovrin::CheckListBox list;

    using ovrin::Dialog::BindControl;

    BOOL PreTranslateMessage(MSG& message) override {
        if (message.message == kPrivateMessage && message.hwnd == GetSafeHwnd()) {
            privateMessageFiltered = true;
            EndDialog(static_cast<INT_PTR>(message.wParam));
            return TRUE;
        }
        return FALSE;
    }

protected:
    BOOL OnInitDialog() override {
        ovrin::Dialog::OnInitDialog();
        init_(*this);
        return TRUE;
    }
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SHOWWINDOW && wParam) shown = true;
        if (message == kPrivateMessage) privateMessageDispatched = true;
        return ovrin::Dialog::HandleMessage(message, wParam, lParam);
    }

private:
    std::function<void(ProbeDialog&)> init_;
};

class FrameworkDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitCommonControls(); }
};

// The main dialog's template asks for WS_VISIBLE; ended during its
// initialisation it must never appear.
TEST_F(FrameworkDialog, EndDialogDuringInitialisationReturnsWithoutShowing) {
    ProbeDialog dialog(IDD_CLEANTOOL_DIALOG, [](ProbeDialog& self) { self.EndDialog(7); });
    EXPECT_EQ(7, dialog.DoModal());
    EXPECT_FALSE(dialog.shown);
    EXPECT_EQ(nullptr, dialog.GetSafeHwnd());
}

// A posted message reaches PreTranslateMessage from the modal loop; used up
// there, it is never dispatched.
TEST_F(FrameworkDialog, PreTranslateMessageSeesPostedMessages) {
    ProbeDialog dialog(IDD_PROGRESS, [](ProbeDialog& self) {
        PostMessageA(self.GetSafeHwnd(), kPrivateMessage, 42, 0);
    });
    EXPECT_EQ(42, dialog.DoModal());
    EXPECT_TRUE(dialog.privateMessageFiltered);
    EXPECT_FALSE(dialog.privateMessageDispatched);
}

TEST_F(FrameworkDialog, CheckListKeepsTicksWithItemsAndLeavesItemData) {
    ProbeDialog dialog(IDD_CLEANTOOL_DIALOG, [](ProbeDialog& self) {
        self.BindControl(IDC_PRODUCT_LIST, self.list);
        ovrin::CheckListBox& list = self.list;
        for (const char* name : {"a", "b", "c"}) list.SetItemData(list.AddString(name), 10);
        list.SetItemData(2, 5);
        list.SetCheck(1, 1);
        EXPECT_EQ(5u, list.GetItemData(2)) << "the item data stays the caller's";
        EXPECT_EQ(1, list.GetCheck(1));

        // Ticks move with their items when others are inserted or deleted.
        list.SendMessage(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new"));
        EXPECT_EQ(0, list.GetCheck(0));
        EXPECT_EQ(1, list.GetCheck(2));
        list.SendMessage(LB_DELETESTRING, 0);
        EXPECT_EQ(1, list.GetCheck(1));

        // The space bar ticks the item with the caret.
        list.SendMessage(LB_SETCURSEL, 2);
        list.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(1, list.GetCheck(2));
        EXPECT_EQ(3, list.GetCount()) << "no item was added or removed by the key";

        list.ResetContent();
        list.AddString("again");
        EXPECT_EQ(0, list.GetCheck(0)) << "a refilled list starts unticked";
        self.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
}

// The row's background right of the check box, as DrawItem paints it into
// a bitmap for a list that is enabled or not, the row selected.
COLORREF SelectedRowBackground(ovrin::CheckListBox& list, bool enabled) {
    list.EnableWindow(enabled ? TRUE : FALSE);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_LISTBOX;
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_SELECTED | (enabled ? 0 : ODS_DISABLED);
    item.hwndItem = list.GetSafeHwnd();
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 200, 20};
    list.DrawItem(item);
    const COLORREF colour = GetPixel(dc, 190, 2);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return colour;
}

// A disabled list shows no selection, as the system's own disabled lists:
// its selected row is drawn on the window colour, not the highlight.
TEST_F(FrameworkDialog, DisabledCheckListDrawsNoSelection) {
    struct Row {
        bool enabled;
        int background;
    };
    const Row rows[] = {{true, COLOR_HIGHLIGHT}, {false, COLOR_WINDOW}};
    ProbeDialog dialog(IDD_CLEANTOOL_DIALOG, [&rows](ProbeDialog& self) {
        self.BindControl(IDC_PRODUCT_LIST, self.list);
        self.list.AddString("Alpha");
        for (const Row& row : rows) {
            SCOPED_TRACE(row.enabled ? "enabled" : "disabled");
            EXPECT_EQ(GetSysColor(row.background), SelectedRowBackground(self.list, row.enabled));
        }
        self.EndDialog(IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
}

}  // namespace
