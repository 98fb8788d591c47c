// The About box (template 100): the tool's icon and its version line.
#pragma once

#include "framework/Dialog.h"

namespace ovrin {

class AboutDlg : public Dialog {
public:
    AboutDlg();

    Static m_versionText;

protected:
    void DoDataExchange() override;
};

}  // namespace ovrin
