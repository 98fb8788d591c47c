#include "app/AboutDlg.h"

#include "framework/StringTable.h"
#include "res/ResourceIds.h"

namespace ovrin {

AboutDlg::AboutDlg() : Dialog(IDD_ABOUTBOX) {}

// The version line comes from the string table, whatever the template holds.
void AboutDlg::DoDataExchange() {
    BindControl(IDC_VERSION_TEXT, m_versionText);
    m_versionText.SetWindowText(LoadResourceString(IDS_VERSION_LINE));
}

}  // namespace ovrin
