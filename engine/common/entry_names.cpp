/*
 * Spells each entry as "Velmaron" plus family and operation, in enum order.
 */
#include "velmaron/entries.h"

const char* const g_VelmaronEntryNames[VelmaronEntryCount] = {
#define VELMARON_ENTRY(family, op) "Velmaron" #family #op,
#include "velmaron/entry_names.inc"
#undef VELMARON_ENTRY
};
