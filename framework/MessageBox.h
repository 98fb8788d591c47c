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

// In quiet mode no box may ever wait for a user: while a witness is set,
// every box is handed to it instead of being shown, and the answer is 0,
// which no caller takes for consent. Null shows boxes again.
using MessageBoxWitness = void (*)(const std::string& text);
void SetMessageBoxWitness(MessageBoxWitness witness);

}  // namespace ovrin
