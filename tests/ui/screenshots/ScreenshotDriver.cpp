// screenshot_driver.exe: walks the tool through the states the README shows,
// with the robot, on a prefix that holds the simulated installation and
// with the working directory holding the script. At each state it prints
// "SHOT <name>" and waits for a line on its input: the shell takes the
// picture meanwhile (examples/demo).
//
//   main           the main dialog with the products found, two ticked
//   about          the About box, beside the main dialog
//   confirmation   the confirmation of "Clean All" over the progress window,
//                  both where the tool puts them
//   progress       the progress window part-way, stopped by a retry prompt;
//                  the prompt, which covers the window on screen, below it
//
// HELD-FILE (the one argument) is held open so that the run stops there.
#include <windows.h>

#include <iostream>
#include <string>

#include "app/ExitCodes.h"
#include "tests/ui/robot/Robot.h"
#include "tests/ui/robot/ToolProcess.h"

namespace {

// Pictures show `active` as the window the user works in, with a navy
// caption, as on a desktop. Under Xvfb no window manager gives any window
// the focus, so Wine draws every caption inactive: the caption is drawn
// active by hand.
void Shot(const char* name, HWND active) {
    SendMessageA(active, WM_NCACTIVATE, TRUE, 0);
    std::cout << "SHOT " << name << std::endl;
    std::string answer;
    std::getline(std::cin, answer);
}

void MoveTo(HWND window, int x, int y) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int Fail(const char* what) {
    std::cerr << "screenshot_driver: " << what << std::endl;
    return 1;
}

// Places `box` just right of `beside`, so that neither hides the other.
void PlaceBeside(HWND box, HWND beside) {
    RECT rect;
    GetWindowRect(beside, &rect);
    MoveTo(box, rect.right + 12, rect.top);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: screenshot_driver HELD-FILE");
    HANDLE held = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) return Fail("cannot hold the file");

    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    robot::ToolProcess tool(folder);
    HWND main = robot::WaitForWindow(tool.Id(), "#32770", "Ovrin Cleanup Tool");
    if (main == nullptr) return Fail("no main dialog");
    MoveTo(main, 16, 16);
    HWND list = robot::Control(main, 1052);
    robot::ClickItemCheckBox(list, 0);
    robot::ClickItemCheckBox(list, 3);
    Shot("main", main);

    robot::PostSystemCommand(main, 0x0010);
    HWND about = robot::WaitForWindow(tool.Id(), "#32770", "Info about OvrinCleanupTool");
    if (about == nullptr) return Fail("no About box");
    PlaceBeside(about, main);
    Shot("about", about);
    robot::PostClick(robot::Control(about, IDOK));
    robot::WaitUntilGone(about);

    robot::Click(robot::Control(main, 1057));
    robot::PostClick(robot::Control(main, 1022));
    HWND progress = robot::WaitForWindow(tool.Id(), "#32770", "Ovrin CleanUp Tool");
    robot::MessageBoxSeen confirm = robot::WaitForMessageBox(tool.Id());
    if (progress == nullptr || confirm.hwnd == nullptr) return Fail("no confirmation");
    Shot("confirmation", confirm.hwnd);
    robot::Answer(confirm, IDYES);

    robot::MessageBoxSeen retry = robot::WaitForMessageBox(tool.Id());
    if (retry.hwnd == nullptr) return Fail("no retry prompt");
    PlaceBeside(progress, main);
    RECT rect;
    GetWindowRect(progress, &rect);
    MoveTo(retry.hwnd, rect.left, rect.bottom + 12);
    Shot("progress", retry.hwnd);
    CloseHandle(held);
    robot::Answer(retry, IDRETRY);

    robot::MessageBoxSeen done = robot::WaitForMessageBox(tool.Id());
    if (done.hwnd == nullptr) return Fail("no final message");
    robot::Answer(done, IDOK);
    // The demo's products go whole: the run ends with 107 and the code of a
    // finished run, with or without work for the restart (its driver).
    const DWORD code = tool.WaitForExit();
    if (code == DWORD{ovrin::exitcode::kFinished} || code == DWORD{ovrin::exitcode::kRestartNeeded}) return 0;
    std::cerr << "screenshot_driver: exit code " << code << "\n";
    return Fail("the tool did not end as a finished run does");
}
