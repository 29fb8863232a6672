// The button-map reader: any bytes as "Data/conf.dat", read into the ten-entry map, shown
// with the configuration's action names and turned back into the text it would save.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/InputManager.h"
#include "screens/ButtonConfig.h"

namespace {

// The reader opens "Data/conf.dat" relative to the working folder: one scratch folder for
// the whole run (in TMPDIR, else /tmp), entered for each input only (libFuzzer's own paths
// may be relative).
std::string g_Folder;

void RemoveScratchFolder() {
    std::remove((g_Folder + "/Data/conf.dat").c_str());
    rmdir((g_Folder + "/Data").c_str());
    rmdir(g_Folder.c_str());
}

bool MakeScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvan-fuzz-conf-XXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    g_Folder = pattern;
    if (mkdir((g_Folder + "/Data").c_str(), 0700) != 0) return false;
    std::atexit(RemoveScratchFolder);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = MakeScratchFolder();
    char cwd[4096];
    if (!ready || !getcwd(cwd, sizeof cwd) || chdir(g_Folder.c_str()) != 0) std::abort();
    if (FILE* file = std::fopen("Data/conf.dat", "wb")) {
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    int32_t* map = ReadButtonConfig();
    // Whatever the file holds, every button gets an action of the configuration.
    for (int b = 0; b < 10; ++b)
        if (map[b] < 0 || map[b] > 9) std::abort();
    size_t names = 0;
    for (int b = 0; b < 10; ++b) names += std::string(CButtonConfig::ActionName(map[b])).size();
    const std::string saved = CButtonConfig::SaveText(map);
    delete[] map;
    if (chdir(cwd) != 0) std::abort();
    // What the configuration saves is always ten digits.
    if (saved.size() != 10 || names == 0) std::abort();
    for (char c : saved)
        if (c < '0' || c > '9') std::abort();
    return 0;
}
