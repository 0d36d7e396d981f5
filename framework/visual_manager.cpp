/*
 * Keeps one process-wide pointer to the chosen manager's class record, null until set.
 */
#include "visual_manager.h"

namespace {
CRuntimeClass* g_defaultManager = nullptr;
}

void CMFCVisualManager::SetDefaultManager(CRuntimeClass* managerClass) { g_defaultManager = managerClass; }
CRuntimeClass* CMFCVisualManager::GetDefaultManager() { return g_defaultManager; }

CRuntimeClass* CMFCVisualManager::GetThisClass()
{
    // Static storage keeps the record alive after the return, so SetDefaultManager can hold its
    // address.
    static CRuntimeClass runtimeClass = { "CMFCVisualManager" };
    return &runtimeClass;
}

CRuntimeClass* CMFCVisualManagerWindows::GetThisClass()
{
    static CRuntimeClass runtimeClass = { "CMFCVisualManagerWindows" };
    return &runtimeClass;
}
