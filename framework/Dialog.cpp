#include "framework/Dialog.h"

#include <cstring>

#include "framework/MainWindow.h"
#include "framework/ModalMessageFilter.h"

namespace ovrin {

namespace {

// A copy of the template without WS_VISIBLE. The modal loop then shows the
// window once the queue is first empty, and not at all when EndDialog came
// during WM_INITDIALOG. With WS_VISIBLE left in, Wine shows the window right
// after WM_INITDIALOG even when the dialog has already ended.
std::vector<DWORD> LoadTemplateHidden(HMODULE module, UINT templateId) {
    HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    DWORD size = resource != nullptr ? ::SizeofResource(module, resource) : 0;
    if (bytes == nullptr || size < sizeof(DLGTEMPLATE)) return {};
    std::vector<DWORD> copy(size / sizeof(DWORD) + 1, 0);
    std::memcpy(copy.data(), bytes, size);
    auto* words = reinterpret_cast<WORD*>(copy.data());
    // DLGTEMPLATEEX starts with version 1 and 0xFFFF; its style follows the
    // help id and the extended style. DLGTEMPLATE starts with the style.
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    if (extended && size < 16) return {};
    DWORD& style = copy[extended ? 3 : 0];
    style &= ~static_cast<DWORD>(WS_VISIBLE);
    return copy;
}

}  // namespace

Dialog::Dialog(UINT templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

INT_PTR Dialog::DoModal() {
    HWND owner = parent_;
    Window* main = GetMainWindow();
    if (owner == nullptr && main != nullptr && main != this) owner = main->GetSafeHwnd();

    HMODULE module = ::GetModuleHandleA(nullptr);
    std::vector<DWORD> hidden = LoadTemplateHidden(module, templateId_);
    if (hidden.empty()) return -1;
    ModalMessageFilter filter(*this);
    INT_PTR result = ::DialogBoxIndirectParamA(
        module, reinterpret_cast<LPCDLGTEMPLATEA>(hidden.data()), owner, &Dialog::DialogProc,
        reinterpret_cast<LPARAM>(this));
    hwnd_ = nullptr;
    return result;
}

BOOL Dialog::PreTranslateMessage(MSG&) { return FALSE; }

BOOL Dialog::OnInitDialog() {
    DoDataExchange();
    return TRUE;
}

BOOL Dialog::OnCommand(WORD id, WORD code, HWND) {
    if (code != BN_CLICKED) return FALSE;
    if (id == IDOK) {
        DoDataExchange();
        EndDialog(IDOK);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        Window* control = FindBoundControl(item->CtlID);
        return control != nullptr && control->MeasureItem(*item);
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        Window* control = FindBoundControl(item->CtlID);
        return control != nullptr && control->DrawItem(*item);
    }
    default:
        return FALSE;
    }
}

void Dialog::BindControl(int id, Window& control) {
    HWND child = ::GetDlgItem(hwnd_, id);
    if (control.GetSafeHwnd() != child) control.Attach(child);
    for (auto& entry : bound_) {
        if (entry.first == id) {
            entry.second = &control;
            return;
        }
    }
    bound_.emplace_back(id, &control);
}

// Every road by which the system or another program asks a dialog to close
// ends in one of these: DefDlgProc turns WM_CLOSE into IDCANCEL, and the
// default SC_CLOSE sends WM_CLOSE.
bool Dialog::IsCloseRequest(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_CLOSE:
        return true;
    case WM_SYSCOMMAND:
        return (wParam & 0xFFF0) == SC_CLOSE;
    case WM_COMMAND:
        return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
    default:
        return false;
    }
}

Window* Dialog::FindBoundControl(UINT id) const {
    for (const auto& entry : bound_) {
        if (static_cast<UINT>(entry.first) == id) return entry.second;
    }
    return nullptr;
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = hwnd;
    } else {
        self = reinterpret_cast<Dialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    // WM_SETFONT and the list boxes' WM_MEASUREITEM come before WM_INITDIALOG.
    if (self == nullptr) return FALSE;
    // Checked here, before any override sees the message, so that no
    // dialog's own handling can end a dialog that is held open.
    if (self->heldOpen_ && IsCloseRequest(message, wParam)) return TRUE;
    if (self->heldOpen_ && message == WM_QUERYENDSESSION) {
        // A dialog procedure answers through DWLP_MSGRESULT: FALSE refuses.
        ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, FALSE);
        return TRUE;
    }
    return self->HandleMessage(message, wParam, lParam);
}

}  // namespace ovrin
