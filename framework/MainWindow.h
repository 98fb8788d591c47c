// The application's main window. A modal dialog started without a parent is
// owned by it, so the main window is disabled while the dialog runs.
#pragma once

#include "framework/Window.h"

namespace ovrin {

void SetMainWindow(Window* window);
Window* GetMainWindow();

}  // namespace ovrin
