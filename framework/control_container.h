// Control containment. The dialogs hold standard controls only, so enabling it records the request and
// changes nothing else.
#pragma once

class COccManager;

void AfxEnableControlContainer(COccManager* manager = nullptr);
bool AfxControlContainerEnabled();
