// The application object: runs the main dialog and ends the process.
#pragma once

#include <windows.h>

#include <string>

#include "app/CommandLine.h"
#include "framework/Window.h"

namespace ovrin {

class CleanToolApp {
public:
    CleanToolApp() = default;
    virtual ~CleanToolApp() = default;

    // Runs the main dialog; FALSE, since the program has no loop of its own.
    virtual BOOL InitInstance();

    // The executable's file name without its extension: every message box's
    // caption (the application is given no name of its own).
    std::string m_appTitle;
    // The switches the tool was started with, given before InitInstance
    // runs, as the framework gives its command line.
    CommandLine m_commandLine;
    Window* m_pMainWnd = nullptr;
};

extern CleanToolApp theApp;

}  // namespace ovrin
