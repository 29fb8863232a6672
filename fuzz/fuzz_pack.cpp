// The pack reader: any bytes as a pack file, opened and every entry read, plus a numbered
// sound name and an entry that is not there.
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine.h"

namespace {

// One scratch file for the whole run, in TMPDIR, else /tmp.
std::string g_File;

void RemoveScratchFile() {
    std::remove(g_File.c_str());
}

std::string ScratchFile() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvan-fuzz-pack-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    g_File = pattern;
    std::atexit(RemoveScratchFile);
    return g_File;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = ScratchFile();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    velmaron::Pack pack;
    if (!pack.Open(path)) return 0;
    // The entry names as the archive holds them, each read through the pack's own lookup.
    std::vector<std::string> names;
    int error = 0;
    if (zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error)) {
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count && names.size() < 64; ++i) {
            if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0))
                names.push_back(name);
        }
        zip_discard(archive);
    }
    names.push_back("Data/Sound/001_WHATEVER.WAV");
    names.push_back("DataForWork\\Grafics\\Tools.dds");
    std::vector<uint8_t> bytes;
    for (const std::string& name : names) {
        if (pack.Read(name, &bytes) && bytes.size() > (1u << 31)) std::abort();
    }
    pack.Close();
    return 0;
}
