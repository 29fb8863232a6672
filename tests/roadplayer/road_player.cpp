#include "road_player.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "WinMain.h"
#include "compat/win32.h"
#include "fake_engine.h"
#include "fighters/Character.h"
#include "fighters/HitFrame.h"
#include "fighters/MainFighter.h"
#include "fighters/roster/Contac.h"
#include "fighters/roster/Honekawa.h"
#include "fighters/roster/Kuribo.h"
#include "fighters/roster/Kurofuku.h"
#include "fighters/roster/Nangief.h"
#include "fighters/roster/Nokonoko.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "framework/Screen.h"
#include "platform/Application.h"
#include "screens/ScreenStage.h"
#include "stage/AreaScripts.h"
#include "stage/StageManager.h"

namespace road {

namespace {

// Engine buttons with the default button map: the kicks, the punches, start and guard.
constexpr int kKickWeak = 0;
constexpr int kKickMiddle = 1;
constexpr int kKickStrong = 2;
constexpr int kPunchWeak = 3;  // (4 is the middle punch, which the player never uses)
constexpr int kPunchStrong = 5;
constexpr int kStart = 8;
constexpr int kGuard = 9;
constexpr int kButtons = 10;
constexpr int kFull = 1000;  // stick deflection

constexpr int kEndingArea = 11;
constexpr int kPickupSound = 20;
constexpr int kTitleMenuState = 3;
constexpr int kSelectChoosing = 1;

// How the player plays.
constexpr int kFramesAtTitle = 120;               // frames of the title after the ending, then quit
constexpr int kPageFrames = 40;                   // an ending page is read this long
constexpr int kAreaFrameLimit = 25000;            // an area taking longer than this is lost
constexpr int kKeptAliveAreaFrameLimit = 150000;  // ... or this for a fighter kept alive
constexpr float kSuperReach = 180.0f;             // enemies this close are caught by a super
constexpr float kThreatReach = 150.0f;            // an attack from this close is guarded
constexpr float kCrowdReach = 250.0f;             // with more than one enemy this close, no slow attack
constexpr int32_t kSuperCost = 100;
constexpr int kItemChaseFrames = 600;  // an item not reached by then is given up
constexpr int kStylesPerArea = 8;
constexpr int kMaxAttempts = 400;  // areas played in one search, at most

// Appends the words, one space apart (empty ones left out), and a line end.
void AppendLine(std::string& text, std::initializer_list<std::string> words) {
    bool first = true;
    for (const std::string& word : words) {
        if (word.empty()) continue;
        if (!first) text += ' ';
        text += word;
        first = false;
    }
    text += '\n';
}

const std::string kPickupLine = std::string("play ") += std::to_string(kPickupSound);

struct Input {
    std::array<bool, kButtons> held{};
    int x = 0;
    int y = 0;
    bool operator==(const Input&) const = default;

    // The script's tokens for this input.
    std::string Tokens() const {
        std::string tokens;
        // Appended piece by piece: GCC's optimiser misreads a literal put before a temporary.
        auto add = [&](const std::string& token) {
            if (!tokens.empty()) tokens += ' ';
            tokens += token;
        };
        for (int b = 0; b < kButtons; ++b)
            if (held[b]) add(std::string(1, 'b') += std::to_string(b));
        if (x == -kFull) add("left");
        if (x == kFull) add("right");
        if (y == -kFull) add("up");
        if (y == kFull) add("down");
        return tokens;
    }
};

CScreenStage* GameScreen() {
    return dynamic_cast<CScreenStage*>(g_pScreen);
}

bool IsAlive(const CCharacter* fighter) {
    return fighter->m_Status.nHp > 0 && !fighter->m_bDead;
}

bool IsMainFighter(int32_t type) {
    return type == kTypeAlpha || type == kTypeTolvanboy;
}

// ---- What the player knows of the fighters' moves -------------------------------------------

// The hit frames of a fighter type, as far as the player needs them.
struct HitFrames {
    const HitFrameRecord* records;
    size_t count;
};

HitFrames HitFramesOf(int32_t type) {
    switch (type) {
        case kTypeTolvanboy:
        case kTypeAlpha:
            return {kMainFighterSharedHitFrames, std::size(kMainFighterSharedHitFrames)};
        case kTypeNangief:
            return {kNangiefHitFrames, std::size(kNangiefHitFrames)};
        case kTypeHonekawa:
            return {kHonekawaHitFrames, kHonekawaHitFrameCount};
        case kTypeKuribo:
            return {kKuriboHitFrames, std::size(kKuriboHitFrames)};
        case kTypeKurofuku:
            return {kKurofukuHitFrames, std::size(kKurofukuHitFrames)};
        case kTypeNokonoko:
            return {kNokonokoHitFrames, std::size(kNokonokoHitFrames)};
        case kTypeContac:
            return {kContacHitFrames, std::size(kContacHitFrames)};
        default:
            return {nullptr, 0};
    }
}

// The frames of a move lie in one block of twenty: its first hit frame at or after `from`.
const HitFrameRecord* NextHit(int32_t type, int32_t from) {
    const int32_t block = from - from % 20;
    const HitFrames hits = HitFramesOf(type);
    const HitFrameRecord* next = nullptr;
    for (size_t i = 0; i < hits.count; ++i) {
        const HitFrameRecord& record = hits.records[i];
        if (record.frame < from || record.frame >= block + 20) continue;
        if (next == nullptr || record.frame < next->frame) next = &record;
    }
    return next;
}

// The guard rule of the hit the fighter's current move is coming to; -1 when its hits are
// behind it, 0 for a move whose hits the player does not know.
int32_t ComingGuardRule(const CCharacter& fighter) {
    const int32_t frame = fighter.m_pAnimation->m_nFrame;
    if (const HitFrameRecord* next = NextHit(fighter.m_nType, frame)) return next->guardRule;
    return NextHit(fighter.m_nType, frame - frame % 20) != nullptr ? -1 : 0;
}

// Whether the first hit of the move starting at `block` would reach `target` from where the
// fighter stands now.
bool Reaches(const CCharacter& fighter, const CCharacter& target, int32_t block) {
    const HitFrameRecord* record = NextHit(fighter.m_nType, block);
    if (record == nullptr) return false;
    const RECT box = HitBoxAt(fighter.m_fX, fighter.m_fY, fighter.m_pAnimation->m_nDirection, record->attack);
    const RECT body = target.GetWorldBodyRect();
    return IsRectOverlap(box.left, box.top, box.right, box.bottom, body.left, body.top, body.right,
                         body.bottom);
}

// The attacks the player starts, best first: a button and the block of the move it starts.
struct Attack {
    int button;
    int32_t block;
};
constexpr Attack kFullAttacks[] = {{kKickWeak, 1060}, {kKickStrong, 1100}, {kPunchStrong, 1040}};
// The simple fighters start one attack with every kick and one with every punch.
constexpr Attack kSimpleAttacks[] = {{kKickWeak, 1060}, {kPunchWeak, 1040}};

bool IsSimpleFighter(int32_t type) {
    return type == kTypeKuribo || type == kTypeKurofuku || type == kTypeNokonoko;
}

// ---- The search ---------------------------------------------------------------------------

// What the processes of one search share: how many areas were played.
struct SearchState {
    int attempts;
};

// Exit codes of the search's processes.
constexpr int kExitWon = 0;
constexpr int kExitFailed = 3;

// ---- The player ---------------------------------------------------------------------------

class Player {
public:
    Player(const Fighter& fighter, const RoadOptions& options, RoadRun& run, SearchState* search)
        : m_fighter(fighter), m_options(options), m_run(run), m_search(search), m_styles(options.styles) {}

    // Called before every poll: what the last frame did, then this frame's input.
    void OnPoll() {
        CollectEvents();
        ++m_frame;
        m_run.frames = m_frame;
        Input input;
        if (CScreenStage* screen = GameScreen()) input = Decide(*screen);
        Apply(input);
        if (m_quitAt > 0 && m_frame >= m_quitAt) PostQuitMessage(0);
    }

    void Finish() { CollectEvents(); }

private:
    // The sounds the last frame started, as the replay's trace shows them.
    void CollectEvents() {
        for (const std::string& line : fake::Lines("play")) {
            AppendLine(m_run.events, {std::to_string(m_frame), line});
            if (m_inStage && line == kPickupLine) ++m_run.itemsPicked;
        }
        fake::ClearLog();
    }

    void Apply(const Input& input) {
        if (m_frame == 1 || !(input == m_last)) {
            const std::string tokens = input.Tokens();
            AppendLine(m_run.script, {std::to_string(m_frame) + ':', tokens});
        }
        m_last = input;
        for (int b = 0; b < kButtons; ++b) fake::SetHeld(b, input.held[b]);
        fake::SetStick(input.x, input.y);
    }

    void Quit() {
        if (m_quitAt == 0) m_quitAt = m_frame + 1;
    }

    // A push needs a frame without the button: a button held in the last frame is let go.
    Input Tap(int button) const {
        Input input;
        if (!m_last.held[button]) input.held[button] = true;
        return input;
    }
    Input TapStick(int x, int y) const {
        Input input;
        if (m_last.x == 0 && m_last.y == 0) {
            input.x = x;
            input.y = y;
        }
        return input;
    }

    Input Decide(CScreenStage& screen) {
        m_inStage = false;
        if (screen.m_TitleManager.m_bActive) {
            if (m_run.reachedEnding) {
                m_run.backAtTitle = true;
                if (m_quitAt == 0) m_quitAt = m_frame + kFramesAtTitle;
                return {};
            }
            if (screen.m_TitleManager.m_nState == kTitleMenuState) {
                if (screen.m_TitleManager.m_nCursor != 0) return TapStick(0, -kFull);
                m_run.newGame = true;
            }
            // The story is skipped, the menu confirmed.
            return m_frame % 8 == 0 ? Tap(kStart) : Input{};
        }
        if (screen.m_CharaselectManager.m_bActive) {
            if (screen.m_CharaselectManager.m_nState != kSelectChoosing || m_frame % 6 != 0) return {};
            const int32_t cursor = screen.m_CharaselectManager.m_nCursor;
            if (cursor < m_fighter.selectEntry) return TapStick(kFull, 0);
            if (cursor > m_fighter.selectEntry) return TapStick(-kFull, 0);
            return Tap(kPunchWeak);
        }
        CStageManager& stage = screen.m_StageManager;
        if (stage.m_bPause || stage.m_StatusPanel.m_bOpen) return {};
        m_inStage = true;
        return DecideStage(stage);
    }

    Input DecideStage(CStageManager& stage) {
        CCharacter* player = stage.FindPlayer();
        if (player == nullptr) return {};
        const int32_t area = stage.m_nArea;
        if (area != m_area) {
            m_area = area;
            AppendLine(m_run.events, {std::to_string(m_frame), "area", std::to_string(area)});
            m_alive.clear();
            m_plan.clear();
            if (m_search != nullptr && area >= 1 && area <= kAreas) TryStyles(area);
        }
        if (area == kEndingArea) {
            m_run.reachedEnding = true;
            ++m_run.endingFrames;
            return m_frame % kPageFrames == 0 ? Tap(kPunchWeak) : Input{};
        }
        if (area < 1 || area > kAreas) return {};
        AreaFigures& figures = m_run.areas[area - 1];
        ++figures.frames;
        CountDefeated(stage, figures);
        figures.levelAtEnd = player->m_nLevel;
        m_run.level = player->m_nLevel;

        const int frameLimit = m_options.keepAlive ? kKeptAliveAreaFrameLimit : kAreaFrameLimit;
        if (player->m_Status.nHp <= 0 || figures.frames > frameLimit) {
            if (m_search != nullptr) _exit(kExitFailed);
            if (m_run.failedArea == 0) {
                m_run.failedArea = area;
                m_run.stalled = player->m_Status.nHp > 0;
            }
            Quit();
            return {};
        }
        if (m_options.keepAlive && player->m_Status.nHp * 3 < player->m_Status.nMaxHp) {
            player->m_Status.nHp = player->m_Status.nMaxHp;
            ++m_run.restores;
        }
        m_style = m_styles[area];
        if (m_traceEvery > 0) Trace(stage, *player);
        return Fight(stage, *player);
    }

    // A checkpoint of the search at the start of `area`: each style in turn plays on in a child
    // process from here. The first child that wins the road has written it down; one that
    // fell, here or in a later area whose every style failed, is followed by the next style.
    // When every style failed this process fails too, and its parent tries its own next style.
    void TryStyles(int area) {
        for (int style = 0; style < kStylesPerArea && m_search->attempts < kMaxAttempts; ++style) {
            ++m_search->attempts;
            std::fflush(nullptr);
            const pid_t child = fork();
            if (child == 0) {
                m_styles[area] = style;
                m_run.styles = m_styles;
                return;
            }
            int status = 0;
            if (child < 0 || waitpid(child, &status, 0) != child) break;
            if (WIFEXITED(status) && WEXITSTATUS(status) == kExitWon) _exit(kExitWon);
        }
        _exit(kExitFailed);
    }

    // For whoever teaches the player: TOLVAN_ROAD_TRACE=N prints the stage every N frames and
    // every hit the fighter takes, with what it was doing in the frame before.
    void Trace(CStageManager& stage, const CCharacter& player) {
        const auto fighterText = [](const CCharacter& f) {
            char text[160];
            std::snprintf(text, sizeof text, "[t%d x%.0f y%.0f hp%d/%d fr%d d%d atk%d g%d lv%d]", f.m_nType,
                          f.m_fX, f.m_fY, f.m_Status.nHp, f.m_Status.nMaxHp, f.m_pAnimation->m_nFrame,
                          f.m_pAnimation->m_nDirection, f.m_bAttacking, f.m_Status.nGauge, f.m_nLevel);
            return std::string(text);
        };
        std::string enemies;
        for (CCharacter* f : stage.m_CharacterManager.m_Characters)
            if (f->m_nTeam != 0 && f->m_Status.nHp > 0) (enemies += ' ') += fighterText(*f);
        if (player.m_Status.nHp < m_tracedHp)
            std::fprintf(stderr, "%d area %d: hit for %d, before %s, input %s;%s\n", m_frame, m_area,
                         m_tracedHp - player.m_Status.nHp, m_tracedBefore.c_str(), m_last.Tokens().c_str(),
                         enemies.c_str());
        if (m_frame % m_traceEvery == 0)
            std::fprintf(stderr, "%d area %d step %d: %s;%s\n", m_frame, m_area, stage.m_nStep,
                         fighterText(player).c_str(), enemies.c_str());
        m_tracedHp = player.m_Status.nHp;
        m_tracedBefore = fighterText(player);
    }

    // Enemies that were there in the last frame and are gone now were defeated.
    void CountDefeated(CStageManager& stage, AreaFigures& figures) {
        std::set<int32_t> now;
        for (CCharacter* fighter : stage.m_CharacterManager.m_Characters)
            if (fighter->m_nTeam != 0) now.insert(fighter->m_nId);
        for (int32_t id : m_alive)
            if (!now.count(id)) ++figures.defeated;
        m_alive = now;
    }

    // Style 0 never hesitates; every other style waits a frame at its own moments.
    bool Hesitates() const {
        if (m_style == 0) return false;
        uint32_t h = static_cast<uint32_t>(m_frame) * 2654435761u ^ static_cast<uint32_t>(m_style) * 40503u;
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        return h % 8 == 0;
    }

    // Walking only turns round from a stand: a walk the other way is stopped first.
    Input Walk(const CCharacter& player, int direction) const {
        Input input;
        if (player.m_bWalking && player.m_pAnimation->m_nDirection != direction) return input;
        input.x = direction * kFull;
        return input;
    }

    // Walks to the nearest item. An item the fighter cannot reach (beyond a bound, or lying
    // where the body never touches it) is given up after a while.
    bool ChaseItem(CStageManager& stage, const CCharacter& player, Input& input) {
        const size_t items = stage.m_ItemManager.m_Items.size();
        if (items != m_itemCount) {
            m_itemCount = items;
            m_itemChase = 0;
        }
        const CItem* nearest = nullptr;
        for (const CItem* item : stage.m_ItemManager.m_Items)
            if (nearest == nullptr ||
                std::fabs(item->m_fX - player.m_fX) < std::fabs(nearest->m_fX - player.m_fX))
                nearest = item;
        if (nearest == nullptr || std::fabs(nearest->m_fX - player.m_fX) <= 5.0f) return false;
        if (++m_itemChase >= kItemChaseFrames) return false;
        input = Walk(player, nearest->m_fX > player.m_fX ? 1 : -1);
        return true;
    }

    // A main fighter's super: a double quarter circle toward `facing` and `button`.
    void PlanSuper(int facing, int button) {
        const int f = facing * kFull;
        const int moves[][2] = {{0, kFull}, {f, kFull}, {f, 0}, {0, kFull}, {f, kFull}, {f, 0}};
        for (const auto& move : moves) {
            Input input;
            input.x = move[0];
            input.y = move[1];
            m_plan.push_back(input);
        }
        m_plan.back().held[button] = true;
        m_plan.push_back(Input{});
    }

    Input Fight(CStageManager& stage, CCharacter& player) {
        if (!m_plan.empty()) {
            const Input next = m_plan.front();
            m_plan.erase(m_plan.begin());
            return next;
        }
        const float px = player.m_fX;
        CCharacter* target = nullptr;
        float best = 0;
        int near = 0;
        int crowd = 0;
        int32_t threatRule = -1;  // the guard rule of the nearest coming hit
        float threatDistance = kThreatReach;
        for (CCharacter* fighter : stage.m_CharacterManager.m_Characters) {
            if (fighter->m_nTeam == 0 || !IsAlive(fighter)) continue;
            const float d = std::fabs(fighter->m_fX - px);
            if (d < kSuperReach) ++near;
            if (d < kCrowdReach) ++crowd;
            const int32_t rule = fighter->m_bAttacking ? ComingGuardRule(*fighter) : -1;
            if (rule >= 0 && d < threatDistance) {
                threatDistance = d;
                threatRule = rule;
            }
            if (target == nullptr || d < best) {
                best = d;
                target = fighter;
            }
        }
        const bool threat = threatRule >= 0;
        Input input;
        // Low on vitality: an item lying about comes first, unless a hit is coming.
        const bool low = player.m_Status.nHp * 2 < player.m_Status.nMaxHp;
        if (target != nullptr && low && !threat && ChaseItem(stage, player, input)) return input;
        if (target == nullptr) {
            // Nothing to fight: the items lying about, then the way out once it opens.
            if (ChaseItem(stage, player, input)) return input;
            if (g_GrobalObject.StageExitOpen) return Walk(player, 1);
            return {};
        }

        const int toward = target->m_fX > px ? 1 : -1;
        const int facing = player.m_pAnimation->m_nDirection;
        // Supers are kept for a crowd. ALPHA's kick super strikes all round, and is also used
        // when the gauge is near full anyway; TOLVANBOY's punch super strikes ahead.
        const CharacterStatus& status = player.m_Status;
        const bool alpha = player.m_nType == kTypeAlpha;
        const bool superWorth =
            alpha ? near >= 2 || (near >= 1 && status.nGauge + kSuperCost / 2 >= status.nGaugeMax)
                  : near >= 2 && Reaches(player, *target, kSuperPunchFrame);
        if (IsMainFighter(player.m_nType) && player.m_bCanAct && !player.m_bInAir && superWorth &&
            status.nGauge >= kSuperCost && facing == toward) {
            PlanSuper(facing, alpha ? kKickStrong : kPunchStrong);
            return Fight(stage, player);
        }
        if (threat && player.m_bCanGuard && !player.m_bAttacking) {
            // The coming hit decides the guard: crouching for a low hit, else standing.
            input.held[kGuard] = true;
            if (threatRule == 1) input.y = kFull;
            return input;
        }
        if (facing != toward) return player.m_bWalking ? Input{} : Walk(player, toward);
        if (Hesitates()) return {};

        // The first attack that reaches: the chain of the kicks from close by, a slower one
        // from further away while nobody else is near.
        const bool simple = IsSimpleFighter(player.m_nType);
        const Attack* attacks = simple ? kSimpleAttacks : kFullAttacks;
        const size_t count = simple ? std::size(kSimpleAttacks) : std::size(kFullAttacks);
        const Attack* chosen = nullptr;
        for (size_t i = 0; i < count && chosen == nullptr; ++i)
            if (Reaches(player, *target, attacks[i].block)) chosen = &attacks[i];
        if (chosen == nullptr) return player.m_bAttacking ? Input{} : Walk(player, toward);
        if (player.m_bWalking) return {};
        if (chosen == &attacks[0]) {
            if (player.m_bChainKickStrong) return Tap(kKickStrong);
            if (player.m_bChainKickMiddle) return Tap(kKickMiddle);
            return Tap(chosen->button);
        }
        if (player.m_bAttacking || crowd > 1) return {};
        return Tap(chosen->button);
    }

    const Fighter& m_fighter;
    const RoadOptions& m_options;
    RoadRun& m_run;
    SearchState* m_search;  // null: no search, the styles are given
    Styles m_styles;
    int m_frame = 0;
    int m_quitAt = 0;
    int32_t m_area = -1;
    int m_style = 0;
    bool m_inStage = false;
    Input m_last;
    std::vector<Input> m_plan;  // inputs decided ahead, one per frame
    size_t m_itemCount = 0;
    int m_itemChase = 0;
    std::set<int32_t> m_alive;
    const int m_traceEvery =
        std::getenv("TOLVAN_ROAD_TRACE") ? std::atoi(std::getenv("TOLVAN_ROAD_TRACE")) : 0;
    int32_t m_tracedHp = 0;
    std::string m_tracedBefore;
};

char g_InstanceTag;

// One road in this process; searching, from the first area on in child processes.
RoadRun PlayOnce(const Fighter& fighter, const RoadOptions& options, SearchState* search = nullptr) {
    RoadRun run;
    run.styles = options.styles;
    {
        fake::GameFixture fixture;
        Player player(fighter, options, run, search);
        fake::SetDetectHook([&player] { player.OnPoll(); });
        WinMain(reinterpret_cast<HINSTANCE>(&g_InstanceTag), nullptr, "", 1);
        fake::SetDetectHook({});
        player.Finish();
        fake::FreeTextureTable();
    }
    return run;
}

// The styles of a won road, as the winning process hands them to the one that started the
// search.
void WriteStyles(const std::string& path, const Styles& styles) {
    std::ofstream out(path);
    for (int a = 1; a <= kAreas; ++a) out << styles[a] << "\n";
}

bool ReadStylesFile(const std::string& path, Styles& styles) {
    std::ifstream in(path);
    for (int a = 1; a <= kAreas; ++a)
        if (!(in >> styles[a])) return false;
    return true;
}

// Searches for a road that wins; false when none was found within the search's bounds.
bool Search(const Fighter& fighter, const RoadOptions& options, Styles& styles, int& attempts) {
    void* shared =
        mmap(nullptr, sizeof(SearchState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return false;
    auto* search = new (shared) SearchState{0};
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tolvan-road-" + std::to_string(getpid()) += ".styles"))
            .string();
    std::fflush(nullptr);
    const pid_t root = fork();
    if (root == 0) {
        const RoadRun run = PlayOnce(fighter, options, search);
        if (!run.Won()) _exit(kExitFailed);
        WriteStyles(path, run.styles);
        _exit(kExitWon);
    }
    int status = 0;
    const bool won = root > 0 && waitpid(root, &status, 0) == root && WIFEXITED(status) &&
                     WEXITSTATUS(status) == kExitWon && ReadStylesFile(path, styles);
    std::remove(path.c_str());
    attempts = search->attempts;
    munmap(shared, sizeof(SearchState));
    return won;
}

}  // namespace

const std::vector<Fighter>& Fighters() {
    static const std::vector<Fighter> fighters = {
        {"ALPHA", kTypeAlpha, 0},       {"TOLVANBOY", kTypeTolvanboy, 1}, {"NANGIEF", kTypeNangief, 3},
        {"HONEKAWA", kTypeHonekawa, 4}, {"KURIBO", kTypeKuribo, 7},       {"KUROFUKU", kTypeKurofuku, 8},
        {"NOKONOKO", kTypeNokonoko, 9},
    };
    return fighters;
}

const Fighter* FindFighter(const std::string& name) {
    for (const Fighter& fighter : Fighters())
        if (name == fighter.name) return &fighter;
    return nullptr;
}

RoadRun PlayRoad(const Fighter& fighter, const RoadOptions& options) {
    RoadOptions road = options;
    int attempts = 1;
    if (options.search) {
        Styles found{};
        if (Search(fighter, options, found, attempts)) road.styles = found;
    }
    // The road found (or the given one) again in this process, as the run to judge.
    RoadRun run = PlayOnce(fighter, road);
    run.attempts = attempts;
    return run;
}

std::string Describe(const Fighter& fighter, const RoadRun& run) {
    std::ostringstream text;
    char line[200];
    std::snprintf(line, sizeof line, "%s: %s, %d frames, level %d, %d items picked up, %d areas played%s\n",
                  fighter.name, run.Won() ? "the whole road" : "fell short", run.frames, run.level,
                  run.itemsPicked, run.attempts, run.restores ? ", kept alive" : "");
    text << line;
    for (int a = 0; a < kAreas; ++a) {
        const AreaFigures& area = run.areas[a];
        std::snprintf(line, sizeof line, "  area %2d: %6d frames, %3d defeated, level %d, style %d\n", a + 1,
                      area.frames, area.defeated, area.levelAtEnd, run.styles[a + 1]);
        text << line;
    }
    std::snprintf(line, sizeof line, "  ending: %d frames%s\n", run.endingFrames,
                  run.backAtTitle ? ", then the title" : "");
    text << line;
    if (run.failedArea) {
        std::snprintf(line, sizeof line, "  %s in area %d\n", run.stalled ? "stood still too long" : "fell",
                      run.failedArea);
        text << line;
    }
    if (run.restores) {
        std::snprintf(line, sizeof line, "  vitality restored %d times\n", run.restores);
        text << line;
    }
    return text.str();
}

std::string RecordedScript(const RoadRun& run) {
    std::string styles;
    std::string file = "# styles:";
    for (int a = 1; a <= kAreas; ++a) (file += ' ') += std::to_string(run.styles[a]);
    AppendLine(file, {"\n# frames:", std::to_string(run.frames)});
    return file += run.script;
}

bool ReadStyles(const std::string& recorded, Styles& styles) {
    const std::string marker = "# styles:";
    if (recorded.compare(0, marker.size(), marker) != 0) return false;
    std::istringstream in(recorded.substr(marker.size(), recorded.find('\n') - marker.size()));
    Styles read{};
    for (int a = 1; a <= kAreas; ++a)
        if (!(in >> read[a])) return false;
    styles = read;
    return true;
}

}  // namespace road
