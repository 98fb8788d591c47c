// The test robot: finds the tool's windows in another process and uses them
// the way a person at the machine would. Reads go through messages Wine
// marshals between processes (WM_GETTEXT, LB_GETTEXT in their W forms);
// the ticks of the check list, which no message tells, are read from the
// screen, where the list draws them.
//
// Clicks are mouse messages at the control's coordinates. Click() and the
// list clicks are sent, so their effects are complete when they return;
// PostClick() is for a control whose handler opens a modal window (the
// robot then waits for that window). Controls that are disabled or hidden
// are never clicked: a person could not click them either.
//
// Every wait ends after a generous limit, so a broken tool fails a test
// instead of hanging it; nothing measures time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace robot {

// A visible top-level window of process `pid` of class `className` whose
// title is `title`, waited for; nullptr if none appears.
HWND WaitForWindow(DWORD pid, const char* className, const std::string& title);
// The same without waiting and whether visible or not.
HWND FindWindowOf(DWORD pid, const char* className, const std::string& title);
// Waits until `hwnd` is gone; false if it stays.
bool WaitUntilGone(HWND hwnd);

std::string Text(HWND hwnd);  // a window's or control's text, in ANSI
HWND Control(HWND dialog, int id);
bool IsEnabled(HWND hwnd);
bool IsVisible(HWND hwnd);
int ButtonCheck(HWND button);
// Child windows of `dialog` with their class names (for messages in tests).
std::string DescribeChildren(HWND dialog);

// The check list.
std::vector<std::string> ListItems(HWND list);
LRESULT ItemData(HWND list, int index);
// 1 when the item's box shows a tick, 0 when not, LB_ERR past the end; the
// item must be in view and not covered by another window.
int ItemCheck(HWND list, int index);
void ClickItemCheckBox(HWND list, int index);
void ClickItemText(HWND list, int index);
void PressSpace(HWND control);

// Buttons and check boxes: a click in the middle of the control.
void Click(HWND control);
void PostClick(HWND control);
// A choice from the system menu, as the menu sends it.
void PostSystemCommand(HWND window, WPARAM command);
// A key pressed and released, as the keyboard posts it to the focus.
void PostKey(HWND window, WPARAM virtualKey);

// The text of the system menu's entry `command` of `window`, in ANSI; the
// window must be of this process (menus are not shared between processes).
std::string MenuEntryText(HWND window, UINT command);

// The threads of process `pid` that exist now.
int CountThreads(DWORD pid);
// The visible top-level windows of process `pid` of class `className`
// whose title is `title`.
int CountWindows(DWORD pid, const char* className, const std::string& title);

// A message box of the process: caption, text, button ids in order, icon.
struct MessageBoxSeen {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;
    std::vector<int> buttons;
    bool hasIcon = false;
};
MessageBoxSeen WaitForMessageBox(DWORD pid);
void Answer(const MessageBoxSeen& box, int buttonId);

}  // namespace robot
