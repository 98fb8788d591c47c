#include "tests/ui/UiQuietWatch.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace uitest {

namespace {

BOOL CALLBACK CountWindowOf(HWND hwnd, LPARAM parameter) {
    auto& search = *reinterpret_cast<std::pair<DWORD, int>*>(parameter);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search.first && IsWindowVisible(hwnd)) ++search.second;
    return TRUE;
}

}  // namespace

int VisibleWindowsOf(DWORD pid) {
    std::pair<DWORD, int> search(pid, 0);
    EnumWindows(&CountWindowOf, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

Watched WatchUntilExit(robot::ToolProcess& tool) {
    Watched watched;
    if (!tool.Started()) return watched;
    for (int polls = 0; polls < 30000 && WaitForSingleObject(tool.Handle(), 1) == WAIT_TIMEOUT; ++polls) {
        watched.mostWindows = std::max(watched.mostWindows, VisibleWindowsOf(tool.Id()));
    }
    watched.exitCode = tool.WaitForExit();
    return watched;
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace uitest
