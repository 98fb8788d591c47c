/*
 * Holds one process-wide pointer to the main window, null until set.
 */
#include "framework/MainWindow.h"

namespace ovrin {

namespace {
Window* g_mainWindow = nullptr;
}

void SetMainWindow(Window* window) { g_mainWindow = window; }

Window* GetMainWindow() { return g_mainWindow; }

}  // namespace ovrin
