// A window procedure that records what it receives.
#pragma once

#include <vector>

#include "compat/win32.h"

struct ReceivedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A function-local static gives every file that includes this inline header one shared list, which
// the tests clear in SetUp.
inline std::vector<ReceivedMessage>& Received() {
    static std::vector<ReceivedMessage> received;
    return received;
}

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Received().push_back({hwnd, message, wParam, lParam});
    // Returning the message plus 1000 gives each message a distinct, recognisable result.
    return static_cast<LRESULT>(message) + 1000;
}
