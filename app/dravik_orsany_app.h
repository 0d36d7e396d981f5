// The application object: prepares the platform services, then runs the main dialog as the tool's only window.
#pragma once

#include "framework/framework.h"

class CDravik_OrsanyApp : public CWinApp {
public:
    CDravik_OrsanyApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CDravik_OrsanyApp theApp;
