// Where the built game, its engine and its packs are, for the tests that run the game
// itself (the end-to-end scenarios and the reliability runs); no GoogleTest here, so a plain
// program can use it too. TOLVAN_GAME_BINARY and TOLVAN_DATA_FOLDER come from the build.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

namespace fs = std::filesystem;

inline const fs::path kGame = TOLVAN_GAME_BINARY;
inline const fs::path kData = TOLVAN_DATA_FOLDER;

inline const char* const kPacks[] = {"BG.dat",           "TOOLS.dat",     "CharacterNamePanel.dat",
                                     "AttackEffect.dat", "TOLVANBOY.dat", "TOLVANBOY2.dat",
                                     "NANGIEF.dat",      "NANGIEF2.dat",  "HONEKAWA.dat",
                                     "HONEKAWA2.dat",    "BURI.dat",      "KURIBO.dat",
                                     "ALPHA.dat",        "ALPHA2.dat",    "KUROFUKU.dat",
                                     "NOKONOKO.dat",     "CONTAC.dat",    "SOUND.dat"};

// For `env`: a headless run takes SDL's drivers from the engine's own choice, never from
// the SDL_VIDEODRIVER or SDL_AUDIODRIVER of whoever runs the test (which SDL lets win over
// the engine's).
inline constexpr const char* kHeadlessEnvironment = "-u SDL_VIDEODRIVER -u SDL_AUDIODRIVER";

// What is missing of the game, the engine and the packs ("" when everything is built).
inline std::string Missing() {
    std::string missing;
    const auto check = [&missing](const fs::path& file) {
        if (fs::exists(file)) return;
        missing += ' ';
        missing += file.string();
    };
    check(kGame);
    check(kData / "Velmaron.so");
    for (const char* pack : kPacks) check(kData / pack);
    return missing;
}

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace e2e
