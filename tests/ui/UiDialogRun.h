// A cleaning run started as a person starts it: the tool in a work folder,
// its main dialog, the ticks, "Clean", then the message boxes answered one
// by one. Tests that need something between these steps (a look at the list
// before ticking, a box read before it is answered) take them one at a time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/ui/UiFixture.h"
#include "tests/ui/robot/Robot.h"
#include "tests/ui/robot/ToolProcess.h"

namespace uitest {

// What is ticked before "Clean" is pressed: "Clean All", or list items in
// the order given.
struct Choice {
    bool cleanAll = false;
    std::vector<int> items;
};
inline Choice CleanAllChoice() { return {true, {}}; }
inline Choice TickedItems(std::vector<int> items) { return {false, std::move(items)}; }

// Ticks `choice` in `dialog` and presses "Clean" (posted: its handler opens
// the progress window and the message boxes).
void TickAndClean(const MainDialog& dialog, const Choice& choice);

class DialogRun {
public:
    // Starts the tool and waits for its main dialog.
    explicit DialogRun(const std::string& workFolder);
    // ... then ticks `choice`, presses "Clean" and waits for the progress window.
    DialogRun(const std::string& workFolder, const Choice& choice);
    DialogRun(const DialogRun&) = delete;
    DialogRun& operator=(const DialogRun&) = delete;

    // Ticks, presses "Clean" and waits for the progress window; also the
    // second run of one tool.
    void Clean(const Choice& choice);

    // The next message box of the tool, waited for.
    robot::MessageBoxSeen NextBox() const;
    // The next message box answered with `button`; returns it as it was seen.
    robot::MessageBoxSeen Answer(int button) const;
    // Yes to the missing-install-folder warning when `warned`, Yes to the
    // confirmation; returns the box that follows (a retry prompt or the
    // last message).
    robot::MessageBoxSeen Confirm(bool warned) const;

    robot::ToolProcess tool;
    MainDialog dialog;        // hwnd nullptr: no main dialog appeared
    HWND progress = nullptr;  // after Clean(): nullptr when none appeared
};

}  // namespace uitest
