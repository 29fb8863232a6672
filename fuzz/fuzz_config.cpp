// The settings parser: any bytes as "Data/Config.dat"; every value taken stays in its range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine.h"

// Feeds the same bytes to both parsers. Only the settings are checked against their ranges: scale
// 1 to 16, volume 0 to 255, a quitAfter of zero or more, and screenshot and lost-input frames
// counted from 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> notes;
    const velmaron::Config config = velmaron::ParseConfig(text, &notes);
    if (config.scale < 1 || config.scale > 16 || config.volume < 0 || config.volume > 255 || config.quitAfter < 0)
        std::abort();
    for (int frame : config.screenshots)
        if (frame < 1) std::abort();
    for (const auto& lost : config.faults.lost)
        if (lost.frame < 1 || lost.frames < 1) std::abort();
    velmaron::FaultSpec spec;
    std::vector<std::string> problems;
    // The fault-spec result is not inspected, so this call only lets a crash or a sanitizer report
    // show up.
    velmaron::ParseFaultSpec(text, &spec, &problems);
    return 0;
}
