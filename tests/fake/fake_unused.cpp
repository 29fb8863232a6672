// Every engine entry name, exported as a weak stand-in that does nothing and reports
// failure. The entries that the recorder implements override their stand-ins at link time.
#include "velmaron/entries.h"

#define VELMARON_ENTRY(family, op)                                                        \
    extern "C" __attribute__((weak, visibility("default"))) long Velmaron##family##op() { \
        return -1;                                                                        \
    }
#include "velmaron/entry_names.inc"
#undef VELMARON_ENTRY
