// The stage frame, game side: one CStageManager::Frame plus UpdateStageFlow on the recording
// fake engine, with the player and enemies of mixed types fighting, 20 items on the floor,
// the sparks their hits make and the HUD. Against the 60 fps budget; 1, 12 and 48 enemies
// show how the cost grows (the pair passes - push waves, separation, attacks - visit every
// pair of fighters).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "budget.h"
#include "fake_engine.h"
#include "fake_graphics.h"
#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/AreaScripts.h"
#include "stage/ItemManager.h"
#include "stage/StageManager.h"

namespace {

const int32_t kEnemyTypes[] = {kTypeKuribo,   kTypeNangief,  kTypeHonekawa, kTypeGodburi,
                               kTypeKurofuku, kTypeNokonoko, kTypeContac,   kTypeAlpha};

// The game's engine objects, texture table and a stage, set up as the game screen does.
class StageScene {
public:
    explicit StageScene(int enemies) {
        m_graphics.SetUp();
        g_GrobalObject.StageExitOpen = 0;
        g_nGameOverCount = 0;
        RandomSeed();
        m_stage = std::make_unique<CStageManager>();
        CStageManager& s = *m_stage;
        s.m_nArea = 0;
        s.m_nStep = 0;
        s.m_nStepTimer = 0;
        s.CreatePlayer(kTypeTolvanboy);
        s.m_DrawText.m_pFont = new VelmaronDll::CText2D();
        VELMARON(Text2DConstructor)(&s.m_DrawText.m_pFont->m_Handle);
        VELMARON(Text2DInitFont)(s.m_DrawText.m_pFont->m_Handle, g_pD3DDevice, 16, 0, "font");
        s.m_BackGround.SetPicture(2);
        // Area 1 entered; the enemies around the player, in every type in turn.
        s.UpdateStageFlow();
        for (int i = 0; i < enemies; ++i)
            s.SpawnCharacter(kEnemyTypes[i % 8], 250 + (i * 37) % 400, 300 + (i * 23) % 120, 1 + i % 5);
        for (int i = 0; i < 20; ++i) s.m_ItemManager.DropCapsule(100 + i * 25, 330 + (i % 4) * 20);
        fake::ClearLog();
    }
    ~StageScene() {
        m_stage.reset();
        g_GrobalObject.ClearTextQueue();
        m_graphics.TearDown();
    }

    // One game frame: input, the stage, the flow, the text queue emptied as the frame's
    // flush does. Everyone's vitality is topped up so that the fight goes on.
    void Frame(int frame) {
        fake::SetHeld(3, frame % 24 < 4);
        fake::SetHeld(0, frame % 24 >= 12 && frame % 24 < 16);
        fake::Poll();
        for (CCharacter* c : m_stage->m_CharacterManager.m_Characters) c->m_Status.nHp = c->m_Status.nMaxHp;
        m_stage->Frame();
        m_stage->UpdateStageFlow();
        g_GrobalObject.ClearTextQueue();
    }
    size_t Fighters() const { return m_stage->m_CharacterManager.m_Characters.size(); }

private:
    fake_graphics::FakeGraphics m_graphics;
    std::unique_ptr<CStageManager> m_stage;
};

double g_MicrosByEnemies[64];

void BM_StageFrameGameSide(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    fake::GameFixture fixture;
    constexpr int kBatch = 600;  // frames of one scene before it is set up anew
    auto scene = std::make_unique<StageScene>(enemies);
    for (int f = 0; f < 60; ++f) scene->Frame(f);  // into the fight
    int frame = 0;
    size_t fighters = 0;
    for (auto _ : state) {
        scene->Frame(frame);
        if (++frame % kBatch == 0) {
            state.PauseTiming();
            fighters = scene->Fighters();
            scene.reset();
            scene = std::make_unique<StageScene>(enemies);
            for (int f = 0; f < 60; ++f) scene->Frame(f);
            state.ResumeTiming();
        } else if (frame % 64 == 0) {
            state.PauseTiming();
            fake::ClearLog();  // the recorder's log, which would otherwise grow without end
            state.ResumeTiming();
        }
    }
    if (!fighters) fighters = scene->Fighters();
    state.counters["fighters"] = static_cast<double>(fighters);
}

// The per-frame time is read back from the reporter, which knows the real time per iteration.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const double us =
                run.GetAdjustedCPUTime();  // microseconds of this thread: steadier than wall time
            const std::string name = run.benchmark_name();
            const size_t slash = name.find('/');
            const int enemies = slash == std::string::npos ? 0 : std::atoi(name.c_str() + slash + 1);
            if (enemies >= 0 && enemies < 64) g_MicrosByEnemies[enemies] = us;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

BENCHMARK(BM_StageFrameGameSide)->Arg(1)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double one = g_MicrosByEnemies[1], twelve = g_MicrosByEnemies[12], many = g_MicrosByEnemies[48];
    if (twelve > 0) {
        bench::Record({"stage frame, game side (12 enemies)", twelve, "us", "<= 50 us", twelve <= 50.0,
                       bench::OfBudget(twelve / 1000.0)});
    }
    if (one > 0 && many > 0) {
        // t(n) = a + b n + c n^2 through the three points (n = 1, 12, 48 enemies).
        const double n1 = 1, n2 = 12, n3 = 48;
        const double d12 = (twelve - one) / (n2 - n1), d23 = (many - twelve) / (n3 - n2);
        const double c = (d23 - d12) / (n3 - n1);
        const double b = d12 - c * (n1 + n2);
        const double a = one - b * n1 - c * n1 * n1;
        char note[200];
        std::snprintf(note, sizeof note,
                      "1: %.1f us, 48: %.1f us; fit %.2f + %.3f n + %.4f n^2 us, square term %.0f %% at 48",
                      one, many, a, b, c, 100.0 * c * n3 * n3 / many);
        bench::Record({"stage frame growth 1 -> 48 enemies", many / one, "x", "(reported)", true, note});
    }
    bench::PrintFigures();  // a missed target is a figure to read, not a failed build
    return 0;
}
