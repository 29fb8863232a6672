// Damaged data: each pack missing, cut short or replaced by random bytes; a damaged, empty or
// unwritable "Data/conf.dat". The game boots, names what is wrong in Trace.log and plays on:
// to the title and into area 1. A "Data/" that cannot be written stops it at start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <random>

#include "game_runner.h"

namespace reliability {
namespace {

#define REQUIRE_BUILD()                                                                     \
    do {                                                                                    \
        const std::string missing_ = Missing();                                             \
        if (!missing_.empty())                                                              \
            GTEST_SKIP() << "the game, the engine or the packs are not built:" << missing_; \
    } while (0)

const fs::path kData = TOLVAN_DATA_FOLDER;

// Boot, skip the story at 5, "NEW GAME" at 8, the select's first fighter confirmed at 13; the
// first stage frame is 15.
const std::string kToStage = "5: b8\n6:\n8: b8\n9:\n13: b8\n14:\n";
// Menu down to "BUTTON CONFIG" and in, ten rows down to "BACK　TITLE", save (at frame 33).
const std::string kSaveButtonMap = [] {
    std::string script = "5: b8\n6:\n8: down\n9:\n10: b8\n11:\n";
    for (int frame = 13; frame <= 31; frame += 2)
        script += std::to_string(frame) + ": down\n" + std::to_string(frame + 1) + ":\n";
    return script + "33: b8\n34:\n";
}();
constexpr int kMenuFrame = 7;
constexpr int kStageFrame = 15;
constexpr int kFrames = 80;
const std::string kNewGame = "text 265 260 ffffffff NEW GAME";

// The title menu at its frame, and stage frames (black clear, something presented) from the
// first stage frame to the end.
void ExpectTitleThenArea1(const RunResult& run, const std::string& label) {
    ASSERT_EQ(run.exitCode, 0) << label << "\n" << run.output;
    EXPECT_TRUE(FaultLines(run.output).empty()) << label << "\n" << run.output;
    bool title = false;
    int stageFrames = 0, lastFrame = 0;
    for (const Event& e : ParseTrace(run.trace)) {
        if (e.frame == kMenuFrame && e.what == kNewGame) title = true;
        if (e.frame >= kStageFrame && e.what == "clear ff000000") ++stageFrames;
        if (e.what.rfind("error ", 0) == 0) ADD_FAILURE() << label << ": " << e.frame << " " << e.what;
        lastFrame = e.frame;
    }
    EXPECT_TRUE(title) << label << ": no title menu at frame " << kMenuFrame;
    EXPECT_GE(stageFrames, kFrames - kStageFrame - 5) << label << ": not in the stage";
    EXPECT_EQ(lastFrame, kFrames) << label;
}

enum class Damage { Missing, Truncated, Random };

struct PackCase {
    const char* pack;
    Damage damage;
};

std::string Name(Damage d) {
    return d == Damage::Missing ? "missing" : d == Damage::Truncated ? "truncated" : "random";
}

class DamagedPack : public ::testing::TestWithParam<PackCase> {};

TEST_P(DamagedPack, BootsNamesItInTraceLogAndPlaysIntoArea1) {
    REQUIRE_BUILD();
    const PackCase c = GetParam();
    Folder dir;
    LinkGameData(dir.Path());
    const fs::path pack = dir.Path() / "Data" / c.pack;
    fs::remove(pack);
    if (c.damage != Damage::Missing) {
        const std::string whole = ReadAll(kData / c.pack);
        std::string bytes;
        if (c.damage == Damage::Truncated) {
            bytes = whole.substr(0, whole.size() / 2);
        } else {
            std::mt19937 random(static_cast<unsigned>(whole.size()));
            bytes.resize(std::min<size_t>(whole.size(), 1 << 16));
            for (char& ch : bytes) ch = static_cast<char>(random());
        }
        std::ofstream(pack, std::ios::binary) << bytes;
    }
    RunOptions options;
    options.script = kToStage;
    options.quitAfter = kFrames;
    options.linkPacks = false;
    const RunResult run = RunGame(dir, options);
    const std::string label = std::string(c.pack) + " " + Name(c.damage);
    ExpectTitleThenArea1(run, label);
    EXPECT_NE(run.traceLog.find(c.pack), std::string::npos)
        << label << ": Trace.log does not name the pack:\n"
        << run.traceLog;
}

std::vector<PackCase> AllPackCases() {
    std::vector<PackCase> cases;
    for (const char* pack : kPacks)
        for (Damage d : {Damage::Missing, Damage::Truncated, Damage::Random}) cases.push_back({pack, d});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPack, DamagedPack, ::testing::ValuesIn(AllPackCases()),
                         [](const ::testing::TestParamInfo<PackCase>& info) {
                             std::string name = info.param.pack;
                             name = name.substr(0, name.find('.')) + "_" + Name(info.param.damage);
                             return name;
                         });

// "Data/conf.dat" as found: the game plays into area 1 whatever it holds, and the button
// configuration, entered and left at once, saves the map it shows. A damaged file is named
// once, at boot, not again when the configuration reads it.
struct ConfCase {
    const char* name;
    std::string bytes;
    std::string saved;  // what the configuration writes back
    bool damaged;       // a non-digit among the first ten characters
};

// How many times `text` names a damaged "Data/conf.dat".
size_t DamageNotes(const std::string& text) {
    const std::string note = "Data/conf.dat: not a digit for ";
    size_t n = 0;
    for (size_t at = text.find(note); at != std::string::npos; at = text.find(note, at + 1)) ++n;
    return n;
}

void PrintTo(const ConfCase& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.pack << " "
        << (c.damage == Damage::Missing     ? "missing"
            : c.damage == Damage::Truncated ? "truncated"
                                            : "random");
}

class ButtonMapFile : public ::testing::TestWithParam<ConfCase> {};

TEST_P(ButtonMapFile, PlaysAndTheConfigurationSavesADefaultedMap) {
    REQUIRE_BUILD();
    const ConfCase c = GetParam();
    {
        Folder dir;
        LinkGameData(dir.Path());
        std::ofstream(dir.Path() / "Data" / "conf.dat", std::ios::binary) << c.bytes;
        RunOptions options;
        options.script = kToStage;
        options.quitAfter = kFrames;
        ExpectTitleThenArea1(RunGame(dir, options), c.name);
    }
    Folder dir;
    LinkGameData(dir.Path());
    std::ofstream(dir.Path() / "Data" / "conf.dat", std::ios::binary) << c.bytes;
    RunOptions options;
    options.script = kSaveButtonMap;
    options.quitAfter = 60;
    const RunResult run = RunGame(dir, options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadAll(dir.Path() / "Data" / "conf.dat"), c.saved) << c.name;
    EXPECT_EQ(DamageNotes(run.traceLog), c.damaged ? 1u : 0u) << run.traceLog;
    EXPECT_EQ(DamageNotes(run.output), c.damaged ? 1u : 0u) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonMapFile,
    ::testing::Values(ConfCase{"empty", "", "0123456789", false},
                      ConfCase{"blank", " \n\t\n", "0123456789", false},
                      // No digit at all: every button keeps its default action.
                      ConfCase{"garbage", std::string("\xff\x80#ab\x01zz~~~~~~", 14), "0123456789", true},
                      ConfCase{"letters", "abcdefghij", "0123456789", true},
                      ConfCase{"short", "98", "9823456789", false},
                      ConfCase{"mixed", "9x7y5z3w1v", "9173553719", true},
                      // A NUL is one damaged entry; the digits after it are the file's.
                      ConfCase{"nul", std::string("98") + '\0' + "7654321", "9827654321", true}),
    [](const ::testing::TestParamInfo<ConfCase>& info) { return std::string(info.param.name); });

// A map of letters only, a hand edit gone wrong: every button keeps its default, so the
// weak punch (engine button 3) picks a fighter at the select and the game goes into area 1.
// Trace.log and stderr say so in one line each; the file stays as it is until the player
// saves in BUTTON CONFIG.
TEST(ButtonMapFile, LettersOnlyLeaveThePunchButtonToPickAFighter) {
    REQUIRE_BUILD();
    Folder dir;
    LinkGameData(dir.Path());
    std::ofstream(dir.Path() / "Data" / "conf.dat", std::ios::binary) << "abcdefghij";
    RunOptions options;
    options.script = "5: b8\n6:\n8: b8\n9:\n13: b3\n14:\n";
    options.quitAfter = kFrames;
    const RunResult run = RunGame(dir, options);
    ExpectTitleThenArea1(run, "letters, picked with the punch button");
    const std::string note =
        "Data/conf.dat: not a digit for buttons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10; the default actions are used "
        "for those buttons\n";
    const auto count = [&note](const std::string& text) {
        size_t n = 0;
        for (size_t at = text.find(note); at != std::string::npos; at = text.find(note, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(run.traceLog), 1u) << run.traceLog;
    EXPECT_EQ(count(run.output), 1u) << run.output;
    EXPECT_EQ(ReadAll(dir.Path() / "Data" / "conf.dat"), "abcdefghij");
}

// A button map that cannot be saved (a folder stands at the file's name, which stops every
// writer, root too): the configuration says it could not save, and the game goes on to the
// title menu and into the stage.
TEST(ButtonMapFile, TheConfigurationSaysItCouldNotSaveAndTheGameGoesOn) {
    REQUIRE_BUILD();
    Folder dir;
    LinkGameData(dir.Path());
    RunOptions options;
    options.script = "5: b8\n6:\n8: down\n9:\n10: b8\n11:\n";
    for (int frame = 13; frame <= 31; frame += 2)
        options.script += std::to_string(frame) + ": down\n" + std::to_string(frame + 1) + ":\n";
    options.script += "33: b8\n34:\n36: up\n37:\n38: b8\n39:\n43: b8\n44:\n";
    options.quitAfter = 200;
    fs::create_directory(dir.Path() / "Data" / "conf.dat");
    const RunResult run = RunGame(dir, options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("could not be saved"), std::string::npos) << run.output;
    EXPECT_NE(run.traceLog.find("The button configuration could not be saved to Data/conf.dat"),
              std::string::npos)
        << run.traceLog;
    EXPECT_TRUE(FaultLines(run.output).empty()) << run.output;
    int stageFrames = 0;
    for (const Event& e : ParseTrace(run.trace))
        if (e.frame >= 45 && e.what == "clear ff000000") ++stageFrames;
    EXPECT_GT(stageFrames, 100) << "the game did not go on into the stage";
}

// A build whose Data/ cannot be written stops at start, before it plays without saving: exit 1,
// the folder and the reason named, nothing played, logged or locked. Whoever runs the test:
// root runs the game without the capability to write past permission bits.
TEST(UnwritableDataFolder, StopsTheGameAtStartAndNamesTheFolder) {
    REQUIRE_BUILD();
    Folder dir;
    LinkGameData(dir.Path());
    RunOptions options;
    options.script = kToStage;
    options.quitAfter = kFrames;
    options.readOnlyData = true;
    const RunResult run = RunGame(dir, options);
    if (!run.notStarted.empty()) GTEST_SKIP() << run.notStarted;
    const std::string data = (fs::canonical(dir.Path()) / "Data").string();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("The folder of the player's files, " + data + ", cannot be written: " + data +
                              "/.lock: Permission denied"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(FaultLines(run.output).empty()) << run.output;
    EXPECT_EQ(run.trace, "");
    EXPECT_EQ(run.traceLog, "");
    EXPECT_FALSE(fs::exists(dir.Path() / "Data" / ".lock"));
}

// A NUL inside a number of Data/Config.dat, a hand edit or a damaged file: read up to the NUL,
// "quit_after=1<NUL>2" would end the game after its first frame. It is refused as any bad value
// is, named in Trace.log with the byte shown, and the quit set before it stands.
TEST(SettingsFile, ANumberWithANulInsideIsRefusedAndNamed) {
    REQUIRE_BUILD();
    Folder dir;
    RunOptions options;
    options.script = kToStage;
    options.quitAfter = 30;
    options.extraAutomation = std::string("quit_after=1") + '\0' + "2\n";
    const RunResult run = RunGame(dir, options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int quit = 0;
    for (const Event& e : ParseTrace(run.trace))
        if (e.what == "quit") quit = e.frame;
    EXPECT_EQ(quit, 30);
    EXPECT_NE(run.traceLog.find("line 7: bad value 'quit_after': quit_after=1\\x002 (ignored)"),
              std::string::npos)
        << run.traceLog;
}

// What may stand where the game writes a file, and the reason the game gives for leaving it.
enum class Occupant { Fifo, Folder, DanglingLink, LinkToAFifo };
struct OccupantCase {
    Occupant occupant;
    const char* why;
};
const OccupantCase kOccupants[] = {
    {Occupant::Fifo, "a FIFO, not a regular file"},
    {Occupant::Folder, "a folder, not a regular file"},
    {Occupant::DanglingLink, "a symbolic link, not a regular file"},
    {Occupant::LinkToAFifo, "a FIFO, not a regular file"},
};

// Puts the occupant at `path`; a link points into `dir`: at "nowhere" (dangling) or at
// "kept.fifo", a FIFO.
void PlaceOccupant(const fs::path& dir, const fs::path& path, Occupant occupant) {
    fs::create_directories(path.parent_path());
    switch (occupant) {
        case Occupant::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
            break;
        case Occupant::Folder:
            fs::create_directory(path);
            break;
        case Occupant::DanglingLink:
            fs::create_symlink(dir / "nowhere", path);
            break;
        case Occupant::LinkToAFifo:
            if (!fs::exists(dir / "kept.fifo")) {
                ASSERT_EQ(::mkfifo((dir / "kept.fifo").c_str(), 0600), 0);
            }
            fs::create_symlink(dir / "kept.fifo", path);
            break;
    }
}

// The occupant is there as it was put, and what a link points at is as it was.
void ExpectLeftAsItWas(const fs::path& dir, const fs::path& path, Occupant occupant) {
    const fs::file_type type = fs::symlink_status(path).type();
    switch (occupant) {
        case Occupant::Fifo:
            EXPECT_EQ(type, fs::file_type::fifo) << path;
            break;
        case Occupant::Folder:
            EXPECT_EQ(type, fs::file_type::directory) << path;
            EXPECT_TRUE(fs::is_empty(path)) << path;
            break;
        case Occupant::DanglingLink:
        case Occupant::LinkToAFifo:
            EXPECT_EQ(type, fs::file_type::symlink) << path;
            break;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "nowhere"))) << "written through the link " << path;
    if (occupant == Occupant::LinkToAFifo) {
        EXPECT_EQ(fs::status(dir / "kept.fifo").type(), fs::file_type::fifo) << path;
    }
}

// Whatever stands where the logs should be, the game names it on stderr, leaves it and plays on,
// never waiting on it: to an error that ends the game (a reset that cannot be made), which it
// still reports, Error.log or not.
TEST(WhatStandsWhereTheLogsGo, IsNamedOnStderrAndLeftAsItWas) {
    REQUIRE_BUILD();
    for (const OccupantCase& c : kOccupants) {
        SCOPED_TRACE(c.why + std::string(" ") + std::to_string(static_cast<int>(c.occupant)));
        Folder dir;
        RunOptions options;
        options.quitAfter = 100;
        options.timeoutSeconds = 120;
        options.extraAutomation = "fault=notreset@30 resetfail@30 formatfail@30\n";
        options.beforeStart = [&c](const fs::path& folder) {
            for (const char* log : {"Trace.log", "Error.log"})
                PlaceOccupant(folder, folder / log, c.occupant);
        };
        const RunResult run = RunGame(dir, options);
        ASSERT_FALSE(run.timedOut) << "the game waited on what stands at its logs";
        EXPECT_NE(run.exitCode, -1) << run.output;
        EXPECT_TRUE(FaultLines(run.output).empty()) << run.output;
        for (const char* log : {"Trace.log", "Error.log"}) {
            const fs::path path = dir.Path() / log;
            EXPECT_NE(run.output.find(path.string() + " is not written: " + c.why + "\n"), std::string::npos)
                << run.output;
            ExpectLeftAsItWas(dir.Path(), path, c.occupant);
        }
        EXPECT_NE(run.output.find("Error: "), std::string::npos) << run.output;
        bool reported = false;
        for (const Event& e : ParseTrace(run.trace)) reported |= e.what.rfind("error ", 0) == 0;
        EXPECT_TRUE(reported) << run.trace;
    }
}

// Whatever stands where the automation's trace, the button map or a screenshot should be written,
// Trace.log names it, the game leaves it and plays on: the map is not saved, as when it cannot
// be, and the screenshot takes the next number.
TEST(WhatStandsWhereTheGameWrites, IsNamedInTraceLogAndLeftAsItWas) {
    REQUIRE_BUILD();
    for (const OccupantCase& c : kOccupants) {
        SCOPED_TRACE(c.why + std::string(" ") + std::to_string(static_cast<int>(c.occupant)));
        Folder dir;
        RunOptions options;
        options.script = kSaveButtonMap;  // and a screenshot at frame 50
        options.quitAfter = 80;
        options.timeoutSeconds = 120;
        options.extraAutomation = "screenshot=50\n";
        const fs::path written[] = {"trace.txt", "Data/conf.dat", "ScreenShot/0001.png"};
        options.beforeStart = [&c, &written](const fs::path& folder) {
            for (const fs::path& name : written) PlaceOccupant(folder, folder / name, c.occupant);
        };
        const RunResult run = RunGame(dir, options);
        ASSERT_FALSE(run.timedOut) << "the game waited on what stands where it writes";
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(FaultLines(run.output).empty()) << run.output;
        for (const std::string& note :
             {"trace trace.txt: cannot be written: " + std::string(c.why),
              "The button configuration could not be saved to Data/conf.dat: " + std::string(c.why)})
            EXPECT_NE(run.traceLog.find(note + "\n"), std::string::npos) << note << "\n" << run.traceLog;
        for (const fs::path& name : written) ExpectLeftAsItWas(dir.Path(), dir.Path() / name, c.occupant);
        EXPECT_TRUE(fs::is_regular_file(dir.Path() / "ScreenShot" / "0002.png"));
        EXPECT_GT(fs::file_size(dir.Path() / "ScreenShot" / "0002.png"), 0u);
    }
}

}  // namespace
}  // namespace reliability
