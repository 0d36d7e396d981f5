/*
 * Keeps one flag, set by AfxEnableControlContainer and reported by AfxControlContainerEnabled.
 */
#include "control_container.h"

namespace {
bool g_enabled = false;
}

void AfxEnableControlContainer(COccManager*) { g_enabled = true; }
bool AfxControlContainerEnabled() { return g_enabled; }
