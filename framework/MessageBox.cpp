#include "framework/MessageBox.h"

#include <windows.h>

#include "framework/ApplicationTitle.h"
#include "framework/MessageBoxSessionHold.h"
#include "framework/StringTable.h"

namespace ovrin {

namespace {

UINT WithDefaultIcon(UINT style) {
    const UINT buttons = style & MB_TYPEMASK;
    const bool wantsIcon = buttons == MB_OK || buttons == MB_YESNO;
    if (wantsIcon && (style & MB_ICONMASK) == 0) style |= MB_ICONEXCLAMATION;
    return style;
}

MessageBoxWitness g_witness = nullptr;

}  // namespace

void SetMessageBoxWitness(MessageBoxWitness witness) { g_witness = witness; }

int ShowMessageBox(const std::string& text, unsigned int style) {
    if (g_witness != nullptr) {
        g_witness(text);
        return 0;
    }
    // GetActiveWindow answers for the calling thread only: on the cleaning
    // worker it finds nothing, so the box has no owner there and never ties
    // itself to a window of the user-interface thread.
    HWND owner = GetActiveWindow();
    const std::string caption = ApplicationTitle();
    const MessageBoxSessionHold hold;
    return MessageBoxA(owner, text.c_str(), caption.c_str(), WithDefaultIcon(style));
}

int ShowMessageBox(unsigned int stringId, unsigned int style) {
    return ShowMessageBox(LoadResourceString(stringId), style);
}

}  // namespace ovrin
