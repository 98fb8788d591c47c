/*
 * Drives one cleaning run from start to last message: a constructor starts the tool and finds its
 * dialog, Clean ticks and presses, and the box methods answer what comes next.
 */
#include "tests/ui/UiDialogRun.h"

#include "tests/ui/UiCleaningSupport.h"

namespace uitest {

void TickAndClean(const MainDialog& dialog, const Choice& choice) {
    if (choice.cleanAll) robot::Click(dialog.cleanAll);
    for (int item : choice.items) robot::ClickItemCheckBox(dialog.list, item);
    robot::PostClick(dialog.clean);
}

// `tool` is declared before `dialog`, so the process is already started when its id is used.
DialogRun::DialogRun(const std::string& workFolder) : tool(workFolder), dialog(FindMainDialog(tool.Id())) {}

DialogRun::DialogRun(const std::string& workFolder, const Choice& choice) : DialogRun(workFolder) {
    if (dialog.hwnd != nullptr) Clean(choice);
}

void DialogRun::Clean(const Choice& choice) {
    TickAndClean(dialog, choice);
    progress = WaitForProgressWindow(tool.Id());
}

robot::MessageBoxSeen DialogRun::NextBox() const { return robot::WaitForMessageBox(tool.Id()); }

robot::MessageBoxSeen DialogRun::Answer(int button) const {
    robot::MessageBoxSeen box = NextBox();
    robot::Answer(box, button);
    return box;
}

// Confirm(true) answers two boxes and returns the third still open; Confirm(false) answers one and
// returns the second.
robot::MessageBoxSeen DialogRun::Confirm(bool warned) const {
    if (warned) Answer(IDYES);
    Answer(IDYES);
    return NextBox();
}

}  // namespace uitest
