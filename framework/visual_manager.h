// The framework's visual managers. The dialogs draw with the system's own controls; the selected manager is
// only remembered.
#pragma once

#include "runtime_class.h"

class CMFCVisualManager {
public:
    static void SetDefaultManager(CRuntimeClass* managerClass);
    static CRuntimeClass* GetDefaultManager();
    static CRuntimeClass* GetThisClass();
};

class CMFCVisualManagerWindows : public CMFCVisualManager {
public:
    static CRuntimeClass* GetThisClass();
};
