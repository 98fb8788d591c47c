#include "app/CleanToolApp.h"

#include <commctrl.h>

#include "app/CleanToolDlg.h"
#include "app/ExitCodes.h"
#include "app/ToolStart.h"
#include "framework/ApplicationTitle.h"
#include "framework/MainWindow.h"

namespace ovrin {

CleanToolApp theApp;

// No template holds an ActiveX control, so nothing prepares for hosting one.
BOOL CleanToolApp::InitInstance() {
    m_appTitle = ApplicationTitle();
    CleanToolDlg dlg(m_commandLine);
    m_pMainWnd = &dlg;
    SetMainWindow(&dlg);
    dlg.DoModal();
    SetMainWindow(nullptr);
    m_pMainWnd = nullptr;
    return FALSE;
}

}  // namespace ovrin

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Registers msctls_progress32 for template 103.
    InitCommonControls();
    return ovrin::RunTool(ovrin::ReadProcessCommandLine(), ovrin::theApp);
}
