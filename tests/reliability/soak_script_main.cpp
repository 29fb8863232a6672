// soak_script SEED FRAMES: prints the soak's input script, then its fault list as a comment.
#include <cstdio>
#include <cstdlib>

#include "soak_script.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soak_script SEED FRAMES\n");
        return 2;
    }
    const reliability::SoakPlan plan =
        reliability::MakeSoakPlan(static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)), std::atoi(argv[2]));
    std::fputs(plan.script.c_str(), stdout);
    std::printf("# fault=%s\n", plan.faults.c_str());
    return 0;
}
