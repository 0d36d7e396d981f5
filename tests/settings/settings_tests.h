// The groups of the settings tests, run in this order by the test program.
#pragma once

#include <string>

void TestExpectedHostKeyParse();
// Through the real credential store and registry; each group starts from no stored settings.
void TestSettingsStore();
void TestPasswordNotInRegistry();
// Runs the provisioning program at the given Windows path.
void TestDravikSettingsProgram(const std::wstring& program);

// Removes both settings, so that a group starts from a user who has provisioned nothing.
void ForgetSettings();
