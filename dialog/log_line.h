// How a communication-log line is composed from its kind and text.
#pragma once

#include "framework/text.h"

constexpr int kLogCapacity = 50;

// Kinds of communication-log lines; any other value logs the text unchanged.
enum LogLineKind : int {
    kLogSent = 0,
    kLogReceived = 1,
    kLogStatus = 100,
};

// "SENT: " or "RECV: " before the text, "*** " and " ***" around a status text, any other kind unchanged.
CString ComposeLogLine(int kind, const CString& text);
