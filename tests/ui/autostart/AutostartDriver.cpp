// autostart_driver.exe: answers an AUTOSTART run of the tool the way an
// administrator at the machine would. Starts OvrinCleanTool.exe in the
// working folder, answers its confirmation with Yes and its last message
// with OK, and prints the last message's text and the tool's exit code:
//
//   LAST <text, line breaks as \n>
//   EXIT <code>
//
// Exits 0 when the run came that far, 1 otherwise (a window that never
// came, a tool that did not end).
#include <windows.h>

#include <iostream>
#include <string>

#include "tests/ui/robot/Robot.h"
#include "tests/ui/robot/ToolProcess.h"

namespace {

int Fail(const char* what) {
    std::cerr << "autostart_driver: " << what << std::endl;
    return 1;
}

std::string OneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c == '\r') continue;
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return line;
}

}  // namespace

int main() {
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    robot::ToolProcess tool(folder);
    if (!tool.Started()) return Fail("the tool did not start");
    const robot::MessageBoxSeen confirm = robot::WaitForMessageBox(tool.Id());
    if (confirm.hwnd == nullptr) return Fail("no confirmation");
    robot::Answer(confirm, IDYES);
    const robot::MessageBoxSeen last = robot::WaitForMessageBox(tool.Id());
    if (last.hwnd == nullptr) return Fail("no last message");
    std::cout << "LAST " << OneLine(last.text) << std::endl;
    robot::Answer(last, IDOK);
    const DWORD code = tool.WaitForExit();
    if (code == STILL_ACTIVE) return Fail("the tool did not end");
    std::cout << "EXIT " << code << std::endl;
    return 0;
}
