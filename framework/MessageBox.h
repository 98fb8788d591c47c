// The program's message boxes: captioned with the application's title, an
// exclamation icon on OK and Yes/No boxes that name no icon. They may be
// shown from any thread and look the same from each.
#pragma once

#include <string>

namespace ovrin {

// Shows `text` with `style` (MB_OK, MB_YESNO, MB_RETRYCANCEL, ...) and
// returns the button pressed (IDOK, IDYES, IDRETRY, IDCANCEL, ...).
int ShowMessageBox(const std::string& text, unsigned int style);

// The same with the string-table text of `stringId`.
int ShowMessageBox(unsigned int stringId, unsigned int style);

}  // namespace ovrin
