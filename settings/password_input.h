// Dravik_Settings takes the password from standard input only: on the command line the shell's history and
// every other process would see it.
#pragma once

#include <string>

#include "settings/secret_text.h"

// From a console: prompts on standard error and reads a line without echo. From a pipe or file: reads one line
// without its line end, as UTF-8 bytes unchanged (a UTF-8 byte-order mark dropped), or after a UTF-16LE
// byte-order mark as UTF-16 text, converted. False with a message in error when nothing usable was read; a zero
// byte is refused, not stored cut short.
bool ReadPasswordFromInput(SecretText& password, std::string& error);
