/* A pack of the player's own that holds a few whole entries of another: partial_pack FROM TO COUNT
   writes the first COUNT files of the pack FROM, as they are, into the new pack TO. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zip.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fputs("usage: partial_pack FROM TO COUNT\n", stderr);
        return 2;
    }
    int error = 0;
    zip_t* from = zip_open(argv[1], ZIP_RDONLY, &error);
    zip_t* to = from ? zip_open(argv[2], ZIP_CREATE | ZIP_TRUNCATE, &error) : NULL;
    if (!to) {
        fprintf(stderr, "partial_pack: %s or %s cannot be opened (libzip error %d)\n", argv[1], argv[2],
                error);
        return 1;
    }
    const long wanted = strtol(argv[3], NULL, 10);
    long taken = 0;
    const zip_int64_t count = zip_get_num_entries(from, 0);
    for (zip_int64_t i = 0; i < count && taken < wanted; ++i) {
        zip_stat_t st;
        if (zip_stat_index(from, (zip_uint64_t)i, 0, &st) != 0) return 1;
        const size_t length = strlen(st.name);
        if (length == 0 || st.name[length - 1] == '/') continue; /* a folder */
        void* bytes = malloc(st.size ? st.size : 1);
        zip_file_t* file = bytes ? zip_fopen_index(from, (zip_uint64_t)i, 0) : NULL;
        const int whole = file && zip_fread(file, bytes, st.size) == (zip_int64_t)st.size;
        if (file) zip_fclose(file);
        zip_source_t* source = whole ? zip_source_buffer(to, bytes, st.size, 1) : NULL;
        if (!source || zip_file_add(to, st.name, source, ZIP_FL_OVERWRITE) < 0) {
            fprintf(stderr, "partial_pack: %s of %s cannot be copied\n", st.name, argv[1]);
            return 1;
        }
        ++taken;
    }
    if (zip_close(to) != 0) {
        fprintf(stderr, "partial_pack: %s cannot be written\n", argv[2]);
        return 1;
    }
    zip_discard(from);
    return taken == wanted ? 0 : 1;
}
