#include "module_state.h"

AFX_MODULE_STATE* AfxGetModuleState()
{
    // Until the entry routine fills it in (and in test programs that have none), the module is the executable.
    static AFX_MODULE_STATE state;
    if (!state.m_hCurrentInstanceHandle)
        state.m_hCurrentInstanceHandle = ::GetModuleHandleW(nullptr);
    if (!state.m_hCurrentResourceHandle)
        state.m_hCurrentResourceHandle = state.m_hCurrentInstanceHandle;
    return &state;
}

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
