#include "app/TrayApplications.h"

#include <windows.h>

namespace ovrin {

namespace {

const char* const kTrayWindowTitles[] = {"Pakrit", "Z'e DUrE"};

HWND FindTrayWindow() {
    for (const char* title : kTrayWindowTitles) {
        if (HWND window = ::FindWindowA(nullptr, title)) return window;
    }
    return nullptr;
}

}  // namespace

void CloseTrayApplications() {
    HWND window = FindTrayWindow();
    if (window == nullptr) return;
    ::PostMessageA(window, ::RegisterWindowMessageA("ZEDURETASKTRYICON"), 0, 0);
    ::Sleep(500);
    // WM_QUIT posted to the window ends the application's message loop as
    // PostQuitMessage would from inside it.
    ::PostMessageA(window, WM_QUIT, 0, 0);
    ::Sleep(500);
}

}  // namespace ovrin
