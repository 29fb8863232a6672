/* A stranger's library: writes the file named by TOLVAN_MARKER as soon as it is loaded. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void WriteMarker(void) {
    const char* marker = getenv("TOLVAN_MARKER");
    FILE* file = marker ? fopen(marker, "w") : NULL;
    if (file) {
        fputs("loaded\n", file);
        fclose(file);
    }
}
