// Run-time class records, enough for naming a class to the visual manager.
#pragma once

struct CRuntimeClass {
    const char* m_lpszClassName;
};

#define RUNTIME_CLASS(className) (className::GetThisClass())
