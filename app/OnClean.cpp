#include "app/CleanToolDlg.h"

// Handler of "Clean" and of the AUTOSTART run. The cleaning run itself (the
// worker thread and the progress window) is not built yet: for now the
// button does nothing.
void CleanToolDlg::OnClean() {}
