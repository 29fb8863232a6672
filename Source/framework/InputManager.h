// The button map: for each of the ten engine buttons, the logical action that it performs
// (0-2 kicks, 3-5 punches, 8 start, 9 guard, 6 and 7 nothing), with the edge-triggered menu
// tests and the reader of "Data/conf.dat".
#pragma once

#include <cstdint>

class CInputManager {
public:
    CInputManager();  // the map 0, 1, 2, 3, 4, 5, 7, 7, 8, 9
    ~CInputManager();
    CInputManager(const CInputManager&) = delete;
    CInputManager& operator=(const CInputManager&) = delete;

    // Whether any engine button mapped to the action was pushed this frame.
    bool IsPushed(int32_t action) const;

    // Edge tests: true in the first call in which the condition holds, then false until a
    // call in which it does not. Engine button 8 whatever its action; the pad-0 stick beyond
    // 500 (strictly) in that direction. Each test has one latch, shared by every caller.
    static bool IsMenuKeyPushedOnce();
    static bool IsStickUpOnce();
    static bool IsStickDownOnce();
    static bool IsStickLeftOnce();
    static bool IsStickRightOnce();

    int32_t* m_pMap;  // ten entries, allocated with new[]
};

// Reads "Data/conf.dat": the first ten characters of its first word (any bytes but blanks,
// NUL included), entry b = character b minus '0'; "0123456789" when the file is missing.
// Entries beyond the end of a shorter word and characters that are not digits take the
// button's own number; non-digits are named in a note (TraceNote), once: a read that finds
// the same damaged word as the last note names nothing, until a read finds the file sound
// or damaged otherwise. The file itself is left as it is. Returns a new int32_t[10] that the
// caller owns (delete[]).
int32_t* ReadButtonConfig();

// Forgets the damage the last note named, as at the start of the program.
void ResetButtonConfigNote();

// The button map's file, read by ReadButtonConfig and written by BUTTON CONFIG.
constexpr const char kButtonConfigFile[] = "Data/conf.dat";

// Clears the five menu latches, as at the start of the program.
void ResetMenuLatches();

extern CInputManager* g_pInputManager;
