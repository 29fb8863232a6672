#include "fighters/TolvanboyMoves.h"

#include "fighters/Character.h"
#include "fighters/MainFighter.h"
#include "framework/AnimationBase.h"

namespace {

constexpr int32_t kNone = kStepNone;
constexpr int32_t kMiddlePunchAction = 4;
constexpr int32_t kStrongPunchAction = 5;
constexpr int32_t kRisingEnd = 1905;

// TOLVANBOY's own steps; the rest are the main fighters' shared rows. Steps: frame, advance,
// flags every stage frame, sound, voice, windows on contact.
constexpr MoveStep kTolvanboyOwnSteps[] = {
    // 1421, 1481: the air middle punch and kick leave the fighter free to act
    Step(1421, 0, kCanActFlag, kNone, kNone),
    Step(1481, 0, kCanActFlag, kNone, kNone),
    // 1720 super B: the dash; on a hit the combo from 1724, else the rising finish 1740
    WithFreeze(Step(1720, 13, 0, kNone, kNone), 1),
    HitTo(WithFreeze(Step(1723, 0, 0, kNone, kNone), 0), 1724),
    Step(1725, 13, 0, kNone, kNone),
    WithInvincible(Step(1728, 0, 0, kNone, 106), 1),
    TakeOff(1729, 7.0f),
    FallTo(Step(1732, 0, 0, kNone, kNone), kRisingEnd),
    WithInvincible(Step(1740, 0, 0, kNone, 105), 1),
    TakeOff(1741, 10.0f),
    FallTo(Step(1742, 0, 0, kNone, kNone), kRisingEnd),
    // 1900-1940 rising specials
    WithInvincible(Step(1900, 0, 0, kNone, 106), 1),
    TakeOff(1901, 7.0f),
    FallTo(Step(1902, 0, 0, kNone, kNone), kRisingEnd),
    WithInvincible(Step(1920, 0, 0, kNone, 105), 1),
    TakeOff(1921, 10.0f),
    FallTo(Step(1922, 0, 0, kNone, kNone), kRisingEnd),
    WithInvincible(Step(1940, 0, 0, kNone, 105, kSuperWindowFlag), 1),
    TakeOff(1942, 12.0f),
    FallTo(Step(1943, 0, 0, kNone, kNone), kRisingEnd),
    WithInvincible(Step(kRisingEnd, 0, 0, kNone, kNone), 0),
    // 2100 rush, with its follow-ups on a fresh push
    Step(2100, 0, 0, 4, kNone),
    PushTo(Step(2101, 8, 0, kNone, kNone, kSuperWindowFlag), kMiddlePunchAction, 2110),
    PushTo(Step(2102, 0, 0, kNone, kNone), kMiddlePunchAction, 2110),
    PushTo(Step(2103, 0, 0, kNone, kNone), kMiddlePunchAction, 2110),
    Step(2110, 4, 0, kNone, 100),
    PushTo(Step(2111, 2, 0, kNone, kNone, kSuperWindowFlag), kStrongPunchAction, 1040),
    PushTo(Step(2112, 0, 0, kNone, kNone), kStrongPunchAction, 1040),
    PushTo(Step(2113, 0, 0, kNone, kNone), kStrongPunchAction, 1040),
};

constexpr auto kTolvanboySteps = JoinRows(kMainFighterSharedSteps, kTolvanboyOwnSteps);
static_assert(HasOneRowPerFrame(kTolvanboySteps), "a frame with two step rows");

// TOLVANBOY's own hit frames; the rest are the main fighters' shared records. Entries: frame,
// attack box (front, width, top, height), spark box, spark refreshed on every stage frame;
// reaction, guard rule, hit sound, spark kind, damage n, scaled, bonus, chip, stun, gauge,
// knock-back, launch x, launch power.
constexpr HitFrameRecord kTolvanboyOwnHitFrames[] = {
    {1723, {15, 40, 80, 40}, {-60, 240, 0, 240}, false, 10, 0, 19, 60, 60, 25, 20, 1, 5, 0, 0, 0, 5},
    {1726, {15, 40, 80, 40}, {-100, 300, -80, 300}, false, 10, 0, 19, 60, 50, 25, 20, 1, 5, 0, 0, 0, 7},
    {1728, {-10, 50, 100, 60}, {-120, 400, -120, 400}, false, 10, 0, 19, 60, 40, 20, 10, 1, 15, 0, 0, 0, 3},
    {1730, {-10, 50, 10, 150}, {-120, 400, -240, 400}, false, 3, 0, 19, 60, 40, 20, 10, 1, 15, 0, 0, 2, 20},
    {1732, {-10, 50, 10, 150}, {-40, 220, -80, 220}, true, 3, 0, 8, 10, 40, 10, 1, 1, 15, 0, 0, 1, 3},
    {1742, {-10, 50, 10, 150}, {-40, 220, -80, 220}, true, 3, 0, 8, 10, 40, 10, 1, 1, 15, 0, 0, 1, 3},
    {1902, {-10, 50, 10, 150}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 20, 5, 1, 15, 15, 0, 3, 10},
    {1922, {-10, 50, 10, 150}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 20, 5, 1, 15, 15, 0, 3, 10},
    {1940, {-10, 50, 130, 30}, {10, 120, 0, 240}, true, 1, 0, 8, 20, 40, 20, 5, 1, 15, 15, 0, 0, 3},
    {1943, {-10, 50, 10, 150}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 20, 5, 1, 15, 15, 0, 3, 10},
    {2101, {20, 45, 80, 35}, {50, 140, 20, 140}, true, 2, 0, 7, 10, 20, 10, 2, 0, 4, 6, 3, 0, 3},
    {2111, {20, 45, 60, 60}, {20, 140, 0, 140}, true, 2, 0, 7, 10, 20, 10, 2, 0, 4, 6, 3, 0, 3},
};

constexpr auto kTolvanboyHitFrameRows = JoinRows(kMainFighterSharedHitFrames, kTolvanboyOwnHitFrames);
static_assert(HasOneRowPerFrame(kTolvanboyHitFrameRows), "a frame with two hit records");

}  // namespace

const HitFrameRecord* const kTolvanboyHitFrames = kTolvanboyHitFrameRows.data();
const size_t kTolvanboyHitFrameCount = kTolvanboyHitFrameRows.size();

void BehaveTolvanboyMove(CCharacter& fighter) {
    const int32_t frame = fighter.m_pAnimation->m_nFrame;
    RunMoveFrame(fighter, FindMoveStep(kTolvanboySteps.data(), kTolvanboySteps.size(), frame),
                 FindHitFrame(kTolvanboyHitFrameRows.data(), kTolvanboyHitFrameRows.size(), frame));
}
