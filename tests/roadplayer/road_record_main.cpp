// Plays the road with a fighter and prints its figures; with a folder, writes the road it won
// there as the recorded road: <folder>/<NAME>.txt (the styles and the input script) and
// <folder>/<NAME>.events (the sounds a replay must start, with the area marks).
//   road_record NAME [FOLDER] [--keep-alive] [--no-search]
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "road_player.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: road_record NAME [FOLDER] [--keep-alive] [--no-search]\n");
        return 2;
    }
    const road::Fighter* fighter = road::FindFighter(argv[1]);
    if (fighter == nullptr) {
        std::fprintf(stderr, "road_record: no fighter %s\n", argv[1]);
        return 2;
    }
    std::string folder;
    road::RoadOptions options;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep-alive") == 0) {
            options.keepAlive = true;
        } else if (std::strcmp(argv[i], "--no-search") == 0) {
            options.search = false;
        } else {
            folder = argv[i];
        }
    }
    const road::RoadRun run = road::PlayRoad(*fighter, options);
    std::fputs(road::Describe(*fighter, run).c_str(), stdout);
    if (!folder.empty() && run.Won() && run.restores == 0) {
        std::ofstream(folder + "/" + fighter->name + ".txt") << road::RecordedScript(run);
        std::ofstream(folder + "/" + fighter->name + ".events") << run.events;
        std::printf("recorded into %s\n", folder.c_str());
    }
    return run.Won() ? 0 : 1;
}
