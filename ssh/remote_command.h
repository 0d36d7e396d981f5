// One command on its own "session" channel: exec, then standard output and standard error collected into
// one byte sequence in the order the server sent them.
#pragma once

#include "ssh_connection.h"

#include <string>

// Fills output and returns true when the server signalled the end of the output (EOF or channel close);
// false when the channel or the exec request is refused, the connection breaks, or the server stays
// silent for idleTimeoutMs. The whole run has no bound.
bool RunRemoteCommand(SshConnection& connection, const char* command, int idleTimeoutMs, std::string& output);
