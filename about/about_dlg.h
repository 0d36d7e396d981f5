// The About box: the product line, a copyright line and "OK". It holds no data.
#pragma once

#include "framework/framework.h"

class CAboutDlg : public CDialogEx {
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* dx) override;

    DECLARE_MESSAGE_MAP()
};
