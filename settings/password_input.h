// Dravik_Settings takes the password from standard input only: on the command line the shell's history and
// every other process would see it.
#pragma once

#include <string>

#include "settings/device_settings.h"

// From a console: prompts on standard error and reads a line without echo. From a pipe or file: reads one line,
// bytes unchanged, without its line end. False with a message in error when nothing usable was read.
bool ReadPasswordFromInput(SecretText& password, std::string& error);
