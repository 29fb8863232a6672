// Every entry name of the engine, exported with C linkage.
//
// This file defines all 394 names as weak symbols that do nothing and return -1 (their
// declared type is VelmaronUnusedEntry). The entries that the game calls have real, strong
// definitions in the other files of the engine, which the linker takes in place of these;
// so the entries the game never calls keep this documented behaviour: no effect, failure.
#include "velmaron/entries.h"

#define VELMARON_ENTRY(family, op)                                                        \
    extern "C" __attribute__((weak, visibility("default"))) long Velmaron##family##op() { \
        return -1;                                                                        \
    }
#include "velmaron/entry_names.inc"
#undef VELMARON_ENTRY
