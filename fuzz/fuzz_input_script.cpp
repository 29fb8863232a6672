// The input-script parser: any bytes as a script; what it holds at any frame is in range.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> notes;
    velmaron::InputScript script;
    script.Parse(text, &notes);
    for (int frame : {INT_MIN, -1, 0, 1, 2, 100, 65536, INT_MAX}) {
        const velmaron::ScriptInput in = script.At(frame);
        if (in.x < -1000 || in.x > 1000 || in.y < -1000 || in.y > 1000 || in.buttons >= (1u << 10)) std::abort();
    }
    return 0;
}
