// The About box (template 100): the tool's icon and its version line.
#pragma once

#include "framework/Dialog.h"

class AboutDlg : public ovrin::Dialog {
public:
    AboutDlg();

    ovrin::Static m_versionText;

protected:
    void DoDataExchange() override;
};
