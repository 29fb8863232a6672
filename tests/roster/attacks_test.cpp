// The simple classes' attacks: request timing, movement, sounds, the hit-frame records and
// the player-only freeing of the kicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "roster_fixture.h"

namespace roster_test {
namespace {

// For each facing, the headbutt requested by PunchWeak from a free neutral fighter. The behaviour
// pass of the request frame leaves x and every flag as they were, and only the animation step
// loads 1040.
TEST_F(RosterTest, KuriboHeadbuttWaitsOneStageFrameThenRunsFrameByFrame) {
    for (int32_t facing : {1, -1}) {
        SCOPED_TRACE(testing::Message() << "facing " << facing);
        auto f = MakeFighter<CCharacterKURIBO>(0);
        f->m_pAnimation->m_nDirection = facing;
        StageFrame(*f);  // neutral: free
        // Clearing the log here makes the sound counts below cover only the headbutt, not the
        // neutral frame before it.
        fake::ClearLog();

        // Stage frame S: the button, then the behaviour pass, which does nothing yet.
        f->PunchWeak();
        // The button only leaves a request (m_bChanged set); the frame shown is still the neutral
        // one.
        ASSERT_TRUE(f->m_pAnimation->m_bChanged);
        // This snapshot of the flags lets the next check prove that the behaviour pass of the
        // request frame changed none of them.
        const std::vector<int> flagsAtRequest = Flags(*f);
        f->Behave();
        EXPECT_EQ(f->m_fX, 1000.0f);
        EXPECT_EQ(Flags(*f), flagsAtRequest);
        // Only this step turns the waiting request into frame 1040.
        StepFighterAnimation(*f);
        EXPECT_EQ(Frame(*f), 1040);

        // From S + 1 on: 13 frames of wind-up, 5 of lunge at 8 px each, then standing still
        // through the hit, the recovery and the last frame, back in frame 0 after 62.
        std::vector<float> xs;
        std::vector<int32_t> frames;
        int n = 0;
        // Each frame id is recorded before its stage frame and x after it. The cap of 100 turns an
        // attack that never returns to 0 into a failed count instead of an endless loop.
        while (Frame(*f) != 0 && n < 100) {
            frames.push_back(Frame(*f));
            StageFrame(*f);
            xs.push_back(f->m_fX);
            ++n;
        }
        EXPECT_EQ(n, 62);
        for (int i = 0; i < n; ++i) {
            // These are the steps taken by stage frame S+i+1, clamped to 0..5. For i = 0..12 it
            // gives 0 (the 13 wind-up frames), i = 13 gives 1, and i = 17 and later give 5, so x
            // ends at 1000 + 40 * facing.
            const int lunged = std::min(std::max(i - 12, 0), 5);
            EXPECT_EQ(xs[i], 1000.0f + static_cast<float>(8 * facing * lunged)) << "stage frame S+" << i + 1;
        }
        // The five counts add up to 62. Each is three more than the w+ number of the same id in
        // KURIBO's rows: 10, 2, 3, 24 and 8 become 13, 5, 6, 27 and 11.
        EXPECT_EQ(std::count(frames.begin(), frames.end(), 1040), 13);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), 1041), 5);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), 1042), 6);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), 1043), 27);
        EXPECT_EQ(std::count(frames.begin(), frames.end(), 1044), 11);
        // Each of the two sounds is played exactly once over the whole attack.
        EXPECT_EQ(PlayCount(3), 1);
        EXPECT_EQ(PlayCount(117), 1);
    }
}

// What one attack does to x, and which sounds it plays once, from its request to frame 0.
struct MoveCase {
    const char* name;
    // Builds a new fighter for each case, as the player's fighter (id 0).
    std::function<std::unique_ptr<CCharacter>()> make;
    // The button that requests the attack, called through this member pointer.
    void (CCharacter::*button)();
    // Stage frames after the request frame until frame 0 shows. The numbers agree with adding
    // three to each w+ value of the attack's rows; for example, CONTAC's three w+1 rows give 3 * 4
    // = 12.
    int frames;
    float dx;  // at facing +1
    // Each of these must be played exactly once, and nothing else may be played.
    std::vector<int> sounds;
};

// Id 0 is the player's fighter; the fixture's MakeFighter defaults to an enemy's id 1.
template <class T>
std::unique_ptr<CCharacter> Player() {
    return MakeFighter<T>(0);
}

// Every case starts at x 1000 and facing +1, so dx is the whole movement of one attack.
const MoveCase kMoves[] = {
    {"KUROFUKU punch", &Player<CCharacterKUROFUKU>, &CCharacter::PunchMiddle, 54, 70.0f, {4, 119}},
    {"KUROFUKU kick", &Player<CCharacterKUROFUKU>, &CCharacter::KickStrong, 31, 0.0f, {1}},
    {"NOKONOKO punch", &Player<CCharacterNOKONOKO>, &CCharacter::PunchWeak, 87, 75.0f, {122, 3}},
    {"NOKONOKO kick", &Player<CCharacterNOKONOKO>, &CCharacter::KickMiddle, 42, 6.0f, {1}},
    {"KURIBO low kick", &Player<CCharacterKURIBO>, &CCharacter::KickStrong, 31, 0.0f, {1}},
    {"CONTAC attack", &Player<CCharacterCONTAC>, &CCharacter::KickWeak, 12, 0.0f, {1}},
};

// Each listed attack, requested from neutral, must last its number of stage frames, end dx from
// where it started and play just its sounds.
TEST_F(RosterTest, AttacksLastAndMoveAsWritten) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        // A first pass in frame 0 makes the fighter neutral and free, so the button is accepted.
        StageFrame(*f);
        fake::ClearLog();
        ((*f).*c.button)();
        StageFrame(*f);  // the stage frame of the request
        // Counting starts from the stage frame after the request; 200 caps a run that never
        // returns to 0.
        const int n = RunUntil(*f, 0, 200);
        EXPECT_EQ(n, c.frames) << "stage frames from the request to frame 0";
        EXPECT_FLOAT_EQ(f->m_fX, 1000.0f + c.dx);
        for (int sound : c.sounds) {
            EXPECT_EQ(PlayCount(sound), 1) << "sound " << sound;
        }
        // Equal counts here mean that no sound outside the case's list was played.
        EXPECT_EQ(fake::Lines("play").size(), c.sounds.size());
    }
}

// The written hit-frame records, term by term, at facing f.
struct RecordCase {
    const char* name;
    std::function<std::unique_ptr<CCharacter>()> make;
    // The hit frame, loaded directly with Enter rather than reached by running the attack.
    int32_t frame;
    int32_t reaction, guardRule, hitSound;
    // Launch speed and knock-back flip sign with facing; the lift does not.
    float launchVX, launchLift, knockBack;  // at facing +1
    int32_t spark;
    int32_t damage;  // the damage number n
    // Compared one to one with nDamageScaled, nDamageBonus, bChip, nStun and nGauge.
    int32_t scaled, bonus, chip, stun, gauge;
    RECT box;       // at x 1000, y 2000, facing +1
    RECT boxLeft;   // the same, facing -1
    RECT sparkBox;  // facing +1
};

// One row per attack's hit frame. Each boxLeft is box mirrored about x 1000; for example, KUROFUKU
// punch's {1020, 1065} becomes {2000 - 1065, 2000 - 1020} = {935, 980}.
const RecordCase kRecords[] = {
    {"KUROFUKU punch",
     &Enemy<CCharacterKUROFUKU>,
     1042,
     1,
     0,
     9,
     5.0f,
     3.0f,
     5.0f,
     10,
     35,
     8,
     5,
     0,
     10,
     10,
     {1020, 2070, 1065, 2090},
     {935, 2070, 980, 2090},
     {1000, 1980, 1200, 2180}},
    {"KUROFUKU kick",
     &Enemy<CCharacterKUROFUKU>,
     1061,
     1,
     0,
     9,
     0.0f,
     3.0f,
     2.0f,
     20,
     40,
     0,
     0,
     0,
     1,
     1,
     {1020, 2120, 1060, 2160},
     {940, 2120, 980, 2160},
     {1040, 2100, 1120, 2180}},
    {"NOKONOKO punch",
     &Enemy<CCharacterNOKONOKO>,
     1044,
     2,
     2,
     9,
     5.0f,
     3.0f,
     8.0f,
     20,
     35,
     20,
     10,
     1,
     20,
     20,
     {1000, 2070, 1080, 2170},
     {920, 2070, 1000, 2170},
     {1000, 1950, 1200, 2250}},
    {"NOKONOKO kick",
     &Enemy<CCharacterNOKONOKO>,
     1062,
     1,
     0,
     9,
     0.0f,
     3.0f,
     2.0f,
     10,
     30,
     0,
     0,
     0,
     1,
     1,
     {1020, 2120, 1085, 2140},
     {915, 2120, 980, 2140},
     {1040, 2100, 1120, 2180}},
    {"KURIBO headbutt",
     &Enemy<CCharacterKURIBO>,
     1042,
     2,
     0,
     9,
     5.0f,
     3.0f,
     5.0f,
     20,
     35,
     8,
     5,
     0,
     10,
     10,
     {1020, 2075, 1100, 2175},
     {900, 2075, 980, 2175},
     {1010, 1990, 1210, 2190}},
    {"KURIBO low kick",
     &Enemy<CCharacterKURIBO>,
     1061,
     0,
     0,
     6,
     0.0f,
     3.0f,
     2.0f,
     20,
     10,
     5,
     0,
     0,
     1,
     1,
     {1020, 2140, 1095, 2175},
     {905, 2140, 980, 2175},
     {1040, 2100, 1200, 2180}},
    {"CONTAC attack",
     &Enemy<CCharacterCONTAC>,
     1021,
     1,
     0,
     9,
     5.0f,
     3.0f,
     5.0f,
     10,
     35,
     8,
     5,
     0,
     10,
     10,
     {1000, 2065, 1080, 2125},
     {920, 2065, 1000, 2125},
     {1020, 2010, 1170, 2160}},
};

// For both facings, one behaviour pass in each hit frame must set the record and m_bAttackSet with
// every term as tabled; bSuper stays 0 for all of them.
TEST_F(RosterTest, HitFramesWriteTheirRecords) {
    for (const RecordCase& c : kRecords) {
        for (int32_t facing : {1, -1}) {
            SCOPED_TRACE(testing::Message() << c.name << " facing " << facing);
            auto f = c.make();
            f->m_pAnimation->m_nDirection = facing;
            // Enter puts the fighter straight into the hit frame, so Behave below is that frame's
            // first pass.
            Enter(*f, c.frame);
            f->Behave();
            const AttackInfo& a = f->m_Attack;
            EXPECT_EQ(a.bActive, 1);
            EXPECT_EQ(f->m_bAttackSet, 1);
            // The record carries the facing it was issued at.
            EXPECT_EQ(a.nDirection, facing);
            EXPECT_EQ(a.nReaction, c.reaction);
            EXPECT_EQ(a.nGuardRule, c.guardRule);
            EXPECT_EQ(a.nSound, c.hitSound);
            // The tabled values are for facing +1; multiplying by facing gives -5 for KUROFUKU
            // punch at facing -1.
            EXPECT_EQ(a.fLaunchSpeedX, c.launchVX * static_cast<float>(facing));
            EXPECT_EQ(a.fLaunchPower, c.launchLift);
            EXPECT_EQ(a.fKnockBack, c.knockBack * static_cast<float>(facing));
            EXPECT_EQ(a.nSpark, c.spark);
            EXPECT_EQ(a.nDamageBase, c.damage);
            EXPECT_EQ(a.nDamageScaled, c.scaled);
            EXPECT_EQ(a.nDamageBonus, c.bonus);
            EXPECT_EQ(a.bChip, c.chip);
            EXPECT_EQ(a.nStun, c.stun);
            EXPECT_EQ(a.nGauge, c.gauge);
            EXPECT_EQ(a.bSuper, 0);
            ExpectRect(a.rcAttack, facing == 1 ? c.box : c.boxLeft);
            if (facing == 1) {
                ExpectRect(a.rcSpark, c.sparkBox);
            } else {
                // Mirrored about x: left' = 2x - right.
                ExpectRect(a.rcSpark, RECT{2000 - c.sparkBox.right, c.sparkBox.top, 2000 - c.sparkBox.left,
                                           c.sparkBox.bottom});
            }
        }
    }
}

// Within a hit frame that lasts several stage frames, later passes move only the attack box with
// the fighter; the other terms keep the values of the first pass.
TEST_F(RosterTest, HitFrameBoxFollowsTheFighterWhileTheRestIsIssuedOnce) {
    auto f = MakeFighter<CCharacterKUROFUKU>();
    Enter(*f, 1042);
    // This is the first pass in 1042, which lasts six stage frames by the count in the move test,
    // so the next stage frame is still in 1042.
    StageFrame(*f);
    ExpectRect(f->m_Attack.rcAttack, RECT{1020, 2070, 1065, 2090});

    // Later stage frames of 1042: the box moves with x; damage (attack now 200), spark box
    // and facing terms stay as issued.
    f->m_fX = 1100.0f;
    f->m_fY = 1900.0f;
    // Attack 200 would double the damage to 70 (see the damage test), so an unchanged 35 shows
    // that the damage is not recomputed.
    f->m_Status.nAttack = 200;
    StageFrame(*f);
    EXPECT_EQ(Frame(*f), 1042);
    // Moving x by +100 and y by -100 shifts each edge by the same amount: 1020 + 100 = 1120 and
    // 2070 - 100 = 1970.
    ExpectRect(f->m_Attack.rcAttack, RECT{1120, 1970, 1165, 1990});
    EXPECT_EQ(f->m_Attack.nDamageBase, 35);
    // The spark box keeps the position of the first pass, not the new x and y.
    ExpectRect(f->m_Attack.rcSpark, RECT{1000, 1980, 1200, 2180});
    EXPECT_EQ(f->m_Attack.bActive, 1);

    // A record cleared by hand is not written again within the same frame.
    f->m_Attack.nReaction = 99;
    StageFrame(*f);
    // The pass does not rewrite the record, so the value set by hand survives.
    EXPECT_EQ(f->m_Attack.nReaction, 99);
}

// Boxes for a fighter at fractional, negative coordinates: the edges are truncated toward zero,
// not floored.
TEST_F(RosterTest, BoxesTruncateTowardZero) {
    auto contac = MakeFighter<CCharacterCONTAC>();
    contac->m_pAnimation->m_nDirection = -1;
    contac->m_fX = -10.5f;
    contac->m_fY = 0.5f;
    Enter(*contac, 1021);
    contac->Behave();
    // Facing -1 puts the box at x - 80 .. x - 0. So -90.5 and -10.5 become -90 and -10, where
    // flooring would give -91 and -11, and y + 65 = 65.5 becomes 65.
    ExpectRect(contac->m_Attack.rcAttack, RECT{-90, 65, -10, 125});
    // The spark offsets 20..170 are mirrored: -10.5 - 170 = -180.5 gives -180 and -10.5 - 20 =
    // -30.5 gives -30. The tops 10.5 and 160.5 give 10 and 160.
    ExpectRect(contac->m_Attack.rcSpark, RECT{-180, 10, -30, 160});

    auto kurofuku = MakeFighter<CCharacterKUROFUKU>();
    kurofuku->m_pAnimation->m_nDirection = -1;
    kurofuku->m_fX = -10.5f;
    kurofuku->m_fY = -0.5f;
    Enter(*kurofuku, 1042);
    kurofuku->Behave();
    // The top -0.5 + 70 = 69.5 gives 69, so the sum is what gets truncated; truncating y first
    // would give 70.
    ExpectRect(kurofuku->m_Attack.rcAttack, RECT{-75, 69, -30, 89});
}

// nDamageBase is nAttack / 100 in integer division times KUROFUKU punch's 35. So 199 gives 1 * 35,
// 200 and 250 give 2 * 35 = 70, and 99 gives 0.
TEST_F(RosterTest, DamageIsTheAttackInHundredsTimesTheNumber) {
    struct Case {
        int32_t attack;
        int32_t damage;
    };
    for (const Case& c : {Case{199, 35}, Case{200, 70}, Case{250, 70}, Case{99, 0}}) {
        auto f = MakeFighter<CCharacterKUROFUKU>();
        f->m_Status.nAttack = c.attack;
        Enter(*f, 1042);
        f->Behave();
        EXPECT_EQ(f->m_Attack.nDamageBase, c.damage) << "attack " << c.attack;
    }
}

// The kick's hit frame frees the player's fighter, not an enemy; CONTAC's never.
struct FreeCase {
    const char* name;
    // Builds the fighter with the given id, so each case runs as the player (0) and as an enemy
    // (1).
    std::function<std::unique_ptr<CCharacter>(int32_t)> make;
    // The hit frame of the kick that KickWeak starts.
    int32_t frame;
    // False for CONTAC, whose hit frame frees neither.
    bool freesPlayer;
};

template <class T>
std::unique_ptr<CCharacter> WithId(int32_t id) {
    return MakeFighter<T>(id);
}

// For each kick and id, m_bCanAct stays 0 from the request until the hit frame. After that frame's
// first pass it is 1 only for the player, and only where freesPlayer is set.
TEST_F(RosterTest, KickHitFramesFreeOnlyThePlayer) {
    const FreeCase cases[] = {
        {"KUROFUKU", &WithId<CCharacterKUROFUKU>, 1061, true},
        {"NOKONOKO", &WithId<CCharacterNOKONOKO>, 1062, true},
        {"KURIBO", &WithId<CCharacterKURIBO>, 1061, true},
        {"CONTAC", &WithId<CCharacterCONTAC>, 1021, false},
    };
    for (const FreeCase& c : cases) {
        for (int32_t id : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " id " << id);
            auto f = c.make(id);
            StageFrame(*f);  // neutral: free
            f->KickWeak();
            StageFrame(*f);
            EXPECT_EQ(f->m_bCanAct, 0);
            // Runs until the step has loaded the hit frame; that frame's behaviour pass has not
            // run yet.
            RunUntil(*f, c.frame);
            StageFrame(*f);  // the first behaviour pass in the hit frame
            EXPECT_EQ(f->m_bCanAct, (id == 0 && c.freesPlayer) ? 1 : 0);
            // Freed, the player starts the punch at once.
            f->PunchMiddle();
            // A button leaves a request only when the fighter is free, so m_bChanged mirrors the
            // freeing.
            EXPECT_EQ(f->m_pAnimation->m_bChanged != 0, id == 0 && c.freesPlayer);
        }
    }
}

// CONTAC as an enemy, with only m_bCanAct and m_bInAir set, still starts its attack: frame 1020
// and m_bAttacking follow the button at once.
TEST_F(RosterTest, ContacStartsItsAttackInTheAir) {
    auto f = MakeFighter<CCharacterCONTAC>(1);
    SetAllFlags(*f, 0);
    f->m_bCanAct = 1;
    f->m_bInAir = 1;
    f->KickStrong();
    EXPECT_EQ(Frame(*f), 1020);
    EXPECT_EQ(f->m_bAttacking, 1);
}

}  // namespace
}  // namespace roster_test
