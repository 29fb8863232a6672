// Attack resolution: the pair test, the damage, stun and gauge terms of a hit, the guarded
// outcome with chip damage, the enemies' chance guard, the wall recoil, and the timing of a
// hit frame's record within the stage frame.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "fighters/Tolvanboy.h"
#include "stage/Combat.h"

namespace combat_test {
namespace {

// Fixture for the resolution tests. An attacker with id 0 on team 0 stands at x 1000, and its
// record is armed over a defender with id 1 on team 1 at x 1020. Each test changes bytes and then
// calls ResolveAttack, ApplyHit, TryAutoGuard or the stage pass directly.
class ResolutionTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The arguments are id, team and x. The ids show up later in m_nLastHitId: 1 after a hit
        // on this defender, 2 after one on the fighter added as id 2.
        attacker = Add(0, 0, 1000.0f);
        defender = Add(1, 1, 1020.0f);
        // Aims the attacker's record at x 1020 so that it touches the defender's body with no
        // further setup.
        Arm(*attacker, 1020.0f);
        // The chance guard guards when the draw reaches 100 less the level. Draws here come from
        // below 101, so a level of -1 would need a draw of 101, which never comes.
        defender->m_nLevel = -1;  // no draw can make this enemy guard
        // Clears the set-up log so that PlayCount and fake::Lines see only what the test itself
        // triggers.
        fake::ClearLog();
    }

    CCombatFighter* attacker = nullptr;
    CCombatFighter* defender = nullptr;
};

// ---- The pair test ----------------------------------------------------------------------

TEST_F(ResolutionTest, OnlyAnActiveRecordAcrossTeamsOnAVulnerableBodyThatItTouches) {
    // Each case changes one of the four conditions. A hit is seen only as vitality falling below
    // 500, which is reset every case.
    struct Case {
        const char* what;
        BYTE active;
        int32_t defenderTeam;
        BYTE invincible;
        LONG attackLeft;  // the body's left edge is 990
        bool hits;
    };
    // The box is always 10 wide. At 980 its right edge 990 meets the body's left edge and still
    // counts as touching, so the overlap test includes the edge. At 979 the box ends at 989 and
    // misses.
    const Case cases[] = {
        {"active, enemy, touching", 1, 1, 0, 1015, true},
        {"touching the body's edge column", 1, 1, 0, 980, true},  // box 980..990, body from 990
        {"one pixel short of the body", 1, 1, 0, 979, false},
        {"inactive", 0, 1, 0, 1015, false},
        {"same team", 1, 0, 0, 1015, false},
        {"invincible", 1, 1, 1, 1015, false},
    };
    // Team, invincibility and vitality are written every pass because an earlier case may have
    // changed them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        defender->m_nTeam = c.defenderTeam;
        defender->m_bInvincible = c.invincible;
        defender->m_Status.nHp = 500;
        attacker->m_Attack.bActive = c.active;
        attacker->m_Attack.rcAttack.left = c.attackLeft;
        attacker->m_Attack.rcAttack.right = c.attackLeft + 10;
        ResolveAttack(attacker, defender);
        EXPECT_EQ(defender->m_Status.nHp < 500, c.hits);
    }
}

// ---- The hit's terms --------------------------------------------------------------------

TEST_F(ResolutionTest, DamageAndStunOnTheWorkedTable) {
    // Each case gives the attack's four terms, the defender's status and prior combo count. It
    // expects the damage taken, the stun afterwards and the stunned byte.
    struct Case {
        const char* what;
        int32_t base, scaled, bonus, stun;
        int32_t defence, hp, priorCombo;
        float priorStun;
        int32_t stunMax;
        BYTE starShown;
        int32_t damage;  // taken, also m_nLastDamage
        float stunAfter;
        BYTE stunned;
    };
    // From the rows: damage = base / hit + (50 - hit) * scaled / 50 + bonus - defence / 10,
    // floored at 1 and capped at vitality, where hit is the new combo count. Stun = (50 - hit) *
    // stun / 50, floored at 1 and added to the prior stun. Reaching nStunMax sets bStunned, so 91
    // + 9 = 100 is stunned and 99.5 is not.
    const Case cases[] = {
        // 20 / 1 + 49 * 10 / 50 - 100 / 10 = 20 + 9 - 10; stun 49 * 10 / 50 = 9.
        {"a first hit", 20, 10, 0, 10, 100, 500, 0, 0.0f, 100, 0, 19, 9.0f, 0},
        // 20 / 3 + 47 * 10 / 50 - 10 = 6 + 9 - 10; stun 1 stays 1.
        {"the third hit of a combo", 20, 10, 0, 1, 100, 500, 2, 3.0f, 100, 0, 5, 4.0f, 0},
        // The bonus is added unscaled: 20 + 9 + 7 - 10.
        {"a bonus", 20, 10, 7, 10, 100, 500, 0, 0.0f, 100, 0, 26, 9.0f, 0},
        // -10 is raised to 1; stun 0 is raised to 1.
        {"the damage floor", 0, 0, 0, 0, 100, 500, 0, 0.0f, 100, 0, 1, 1.0f, 0},
        // At the 60th hit the scaled term is negative: 20 / 60 + (-10) * 10 / 50 - 10 < 1.
        {"a long combo", 20, 10, 0, 10, 100, 500, 59, 0.0f, 100, 0, 1, 1.0f, 0},
        {"capped at the remaining vitality", 20, 10, 0, 10, 100, 7, 0, 0.0f, 100, 0, 7, 9.0f, 0},
        {"nothing left to take", 20, 10, 0, 10, 100, 0, 0, 0.0f, 100, 0, 0, 9.0f, 0},
        {"the stun threshold", 20, 10, 0, 10, 100, 500, 0, 91.0f, 100, 0, 19, 100.0f, 1},
        {"just below the threshold", 20, 10, 0, 10, 100, 500, 0, 90.5f, 100, 0, 19, 99.5f, 0},
        // After the stun sequence ran, the stun starts again from 0.
        {"after the stun sequence", 20, 10, 0, 10, 100, 500, 0, 100.0f, 100, 1, 19, 9.0f, 0},
    };
    // The whole defender state is rewritten each case, so no case depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttackInfo& a = attacker->m_Attack;
        a.nDamageBase = c.base;
        a.nDamageScaled = c.scaled;
        a.nDamageBonus = c.bonus;
        a.nStun = c.stun;
        CharacterStatus& s = defender->m_Status;
        s.nDefence = c.defence;
        s.nHp = c.hp;
        s.fStun = c.priorStun;
        s.nStunMax = c.stunMax;
        s.bStarShown = c.starShown;
        // bStunned copies bStarShown. The "after the stun sequence" case therefore starts from a
        // defender that is stunned with its star shown, and every other case starts unstunned.
        s.bStunned = c.starShown;
        // A nonzero idle count shows that a hit resets it to 0.
        s.nIdleFrames = 77;
        defender->m_nComboHits = c.priorCombo;
        // A max of 0 shows it rising to the new count. A combo damage of 100 shows that the damage
        // is added on, not written over.
        defender->m_nMaxComboHits = 0;
        defender->m_nComboDamage = 100;

        // ApplyHit skips the pair test and the guard, so only the hit's own terms are checked
        // here.
        ApplyHit(attacker, defender);

        EXPECT_EQ(s.nHp, c.hp - c.damage);
        EXPECT_EQ(defender->m_nLastDamage, c.damage);
        EXPECT_EQ(defender->m_nComboDamage, 100 + c.damage);
        EXPECT_EQ(defender->m_nComboHits, c.priorCombo + 1);
        EXPECT_EQ(defender->m_nMaxComboHits, c.priorCombo + 1);
        EXPECT_FLOAT_EQ(s.fStun, c.stunAfter);
        EXPECT_EQ(s.bStunned, c.stunned);
        EXPECT_EQ(s.bStarShown, 0);
        EXPECT_EQ(s.nIdleFrames, 0);
    }
}

// A first hit brings the count to 1. The larger max of 5 left from before is not lowered.
TEST_F(ResolutionTest, TheMaxComboOnlyGrows) {
    defender->m_nComboHits = 0;
    defender->m_nMaxComboHits = 5;
    ApplyHit(attacker, defender);
    EXPECT_EQ(defender->m_nComboHits, 1);
    EXPECT_EQ(defender->m_nMaxComboHits, 5);
}

// Gain = (100 - prior combo) * gain / 100 with integer division. A negative result adds nothing,
// and the gauge is held at 1000. For example, 995 + 10 becomes 1000.
TEST_F(ResolutionTest, TheHitGaugeGainShrinksWithTheCombo) {
    struct Case {
        int32_t gain;
        int32_t priorCombo;
        int32_t gaugeBefore;
        int32_t gaugeAfter;
    };
    const Case cases[] = {
        {10, 0, 0, 10},      // 100 * 10 / 100
        {10, 2, 0, 9},       // 98 * 10 / 100
        {10, 95, 0, 0},      // 5 * 10 / 100 = 0
        {10, 100, 0, 0},     // no gain from the 101st hit on
        {10, 120, 50, 50},   // a negative gain is not taken
        {10, 0, 995, 1000},  // held at the maximum
        {0, 0, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " combo " << c.priorCombo);
        attacker->m_Attack.nGauge = c.gain;
        attacker->m_Status.nGauge = c.gaugeBefore;
        defender->m_nComboHits = c.priorCombo;
        // Vitality is reset so that every case lands a real hit.
        defender->m_Status.nHp = 500;
        ApplyHit(attacker, defender);
        EXPECT_EQ(attacker->m_Status.nGauge, c.gaugeAfter);
    }
}

// One hit does four things: it sets m_bAttackHit, stores the defender's id, plays one sound, and
// puts one spark of kind 10 in the attacker's own effect list, not the defender's.
TEST_F(ResolutionTest, AHitMarksTheAttackerPlaysItsSoundAndAddsItsSpark) {
    ResolveAttack(attacker, defender);
    EXPECT_EQ(attacker->m_bAttackHit, 1);
    EXPECT_EQ(attacker->m_bAttackGuarded, 0);
    EXPECT_EQ(attacker->m_nLastHitId, 1);
    // Because the record stays active through resolution, it can still touch other bodies in the
    // same pass.
    EXPECT_EQ(attacker->m_Attack.bActive, 1);  // the animation step clears it, not resolution
    EXPECT_EQ(fake::Lines("play"), std::vector<std::string>{"play 6"});
    ASSERT_EQ(attacker->m_Effects.m_List.size(), 1u);
    EXPECT_EQ(attacker->m_Effects.m_List.front()->m_nKind, 10);
    EXPECT_TRUE(defender->m_Effects.m_List.empty());
}

// ---- The guarded outcome ---------------------------------------------------------------

TEST_F(ResolutionTest, TheGuardGaugeIsAThirdWithAFloorOfOne) {
    // On a guard, the gain is first scaled by the combo as on a hit, then divided by 3. The result
    // is raised to 1 only when the scaled gain was above 0: 2 gives 0 and is raised to 1, while 1
    // at combo 50 scales to 0 and stays 0.
    struct Case {
        int32_t gain;
        int32_t priorCombo;
        int32_t gaugeAfter;
    };
    const Case cases[] = {
        {5, 0, 1},    // 5, then 5 / 3 = 1
        {2, 0, 1},    // 2, then 2 / 3 = 0, raised to 1
        {0, 0, 0},    // nothing gained, nothing raised
        {30, 0, 10},  // 30 / 3
        {30, 50, 5},  // 50 * 30 / 100 = 15, then 5
        {1, 50, 0},   // 50 * 1 / 100 = 0
    };
    // A standing guard is set once for every case. The combo count is checked to stay where it was
    // set.
    defender->m_bGuardStand = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " combo " << c.priorCombo);
        attacker->m_Attack.nGauge = c.gain;
        attacker->m_Status.nGauge = 0;
        defender->m_nComboHits = c.priorCombo;
        ResolveAttack(attacker, defender);
        EXPECT_EQ(attacker->m_Status.nGauge, c.gaugeAfter);
        EXPECT_EQ(defender->m_nComboHits, c.priorCombo);  // a guard counts no hit
    }
}

// Chip = base / 10 + scaled / 5 + bonus / 3, with each term truncated on its own. 19, 9, 5 gives 1
// + 1 + 1 = 3, while summing before dividing would lose less. Vitality stops at 0.
TEST_F(ResolutionTest, ChipDamageThroughAGuard) {
    struct Case {
        BYTE chip;
        int32_t base, scaled, bonus;
        int32_t hp;
        int32_t hpAfter;
    };
    const Case cases[] = {
        {1, 20, 10, 0, 500, 496},  // 20 / 10 + 10 / 5 + 0 / 3
        {1, 19, 9, 5, 500, 497},   // 1 + 1 + 1, each division on its own
        {0, 20, 10, 0, 500, 500},
        {1, 20, 10, 0, 3, 0},  // never below 0
    };
    defender->m_bGuardStand = 1;
    // A large defence and a long combo would shrink a hit's damage. Chip damage still comes out at
    // the table's numbers, which shows it ignores both.
    defender->m_Status.nDefence = 1000;  // defence plays no part
    defender->m_nComboHits = 40;         // nor does the combo
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chip " << int{c.chip} << " hp " << c.hp);
        AttackInfo& a = attacker->m_Attack;
        a.bChip = c.chip;
        a.nDamageBase = c.base;
        a.nDamageScaled = c.scaled;
        a.nDamageBonus = c.bonus;
        defender->m_Status.nHp = c.hp;
        // 33 is a marker: chip damage through a guard leaves m_nLastDamage as it was.
        defender->m_nLastDamage = 33;
        ResolveAttack(attacker, defender);
        EXPECT_EQ(defender->m_Status.nHp, c.hpAfter);
        EXPECT_EQ(defender->m_nLastDamage, 33);
    }
}

// From the rows, rule 0 accepts either guard, 1 only a crouching guard, 2 only a standing one, and
// 3 or 7 neither. When both guard bytes are set under rule 2, the standing guard is taken. A
// guarded case sets m_bAttackGuarded, plays 17, sets a guard timer of 10, requests frame 220 or
// 240 and adds spark 50. Otherwise it is a hit with sound 6, frame 500 and spark 10.
TEST_F(ResolutionTest, TheGuardedOutcome) {
    struct Case {
        const char* what;
        BYTE stand, crouch;
        int32_t rule;
        bool guarded;
        int32_t frame;
    };
    const Case cases[] = {
        {"standing guard, any rule", 1, 0, 0, true, 220},
        {"standing guard, standing-only rule", 1, 0, 2, true, 220},
        {"standing guard, crouching-only rule", 1, 0, 1, false, 500},
        {"crouching guard, any rule", 0, 1, 0, true, 240},
        {"crouching guard, crouching-only rule", 0, 1, 1, true, 240},
        {"crouching guard, standing-only rule", 0, 1, 2, false, 500},
        {"crouching guard, unguardable", 0, 1, 3, false, 500},
        {"standing guard, unguardable", 1, 0, 7, false, 500},
        {"both guards, standing-only rule", 1, 1, 2, true, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The attacker's outcome bytes are reset because the previous case has set one of them.
        attacker->m_bAttackHit = 0;
        attacker->m_bAttackGuarded = 0;
        attacker->m_nLastHitId = -1;
        attacker->m_Attack.nGuardRule = c.rule;
        // Zeroing every flag, invincibility included, leaves the two guard bytes below as the only
        // inputs.
        SetAllFlags(*defender, 0);
        defender->m_bGuardStand = c.stand;
        defender->m_bGuardCrouch = c.crouch;
        // The timer starts at 0 so that a guard's 10 can be seen.
        defender->m_nGuardTimer = 0;
        fake::ClearLog();
        ResolveAttack(attacker, defender);
        EXPECT_EQ(attacker->m_bAttackGuarded, c.guarded ? 1 : 0);
        EXPECT_EQ(attacker->m_bAttackHit, c.guarded ? 0 : 1);
        EXPECT_EQ(attacker->m_nLastHitId, 1);
        EXPECT_EQ(PlayCount(17), c.guarded ? 1 : 0);
        EXPECT_EQ(PlayCount(6), c.guarded ? 0 : 1);
        EXPECT_EQ(defender->m_nGuardTimer, c.guarded ? 10 : 0);
        EXPECT_EQ(Requested(*defender), c.frame);
        // The spark list grows with every case, so only the newest spark belongs to this case.
        EXPECT_EQ(attacker->m_Effects.m_List.back()->m_nKind, c.guarded ? 50 : 10);
    }
}

// Starting with every flag at 1 shows which bytes a guard hit clears and which it keeps. The
// defender is then turned to face against the attack's direction, tried once each way.
TEST_F(ResolutionTest, AGuardWritesTheGuardHitFlagsAndTurnsTheDefender) {
    SetAllFlags(*defender, 1);
    defender->m_bInvincible = 0;  // resolution skips an invincible defender
    defender->m_bGuardCrouch = 0;
    defender->m_Status.nIdleFrames = 50;
    defender->m_pAnimation->m_nDirection = -1;
    attacker->m_Attack.nDirection = 1;
    ResolveAttack(attacker, defender);
    // Chain windows, super window, both guard bytes and m_bDead are kept.
    // clang-format off
    const std::vector<int> expected{
    //  cpw cpm cps ckw ckm cks spc sup act grd wlk dsh jmp air rol wkg crh gst gcr kdn atk neu lie inv dea
        1,  1,  1,  1,  1,  1,  1,  1,  0,  1,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  1};
    // clang-format on
    EXPECT_EQ(Flags(*defender), expected);
    EXPECT_EQ(defender->m_Status.nIdleFrames, 0);
    EXPECT_EQ(defender->m_pAnimation->m_nDirection, -1);  // faces against the attack

    attacker->m_Attack.nDirection = -1;
    ResolveAttack(attacker, defender);
    EXPECT_EQ(defender->m_pAnimation->m_nDirection, 1);
}

// Unlike a guard, a hit leaves the defender's facing as it was, even when it faces along the
// attack.
TEST_F(ResolutionTest, AHitDoesNotTurnTheDefender) {
    defender->m_pAnimation->m_nDirection = 1;
    attacker->m_Attack.nDirection = 1;
    ResolveAttack(attacker, defender);
    EXPECT_EQ(defender->m_pAnimation->m_nDirection, 1);
}

// The knock-back is added to the defender's speed. A hit adds it truncated toward zero, and a
// guard adds two thirds of it, also truncated.
TEST_F(ResolutionTest, KnockBackIsWholeOnAHitAndTwoThirdsThroughAGuard) {
    struct Case {
        float knockBack;
        bool guarded;
        float velAfter;  // from 0.5
    };
    const Case cases[] = {
        {9.0f, false, 9.5f}, {-9.7f, false, -8.5f},  // trunc(-9.7) = -9
        {9.0f, true, 6.5f},  {-10.0f, true, -5.5f},  // 2/3 of -10 = -6.67, truncated to -6
        {1.4f, true, 0.5f},  {4.5f, true, 3.5f},     // 0.93 -> 0; 3.0 -> 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.knockBack << (c.guarded ? " guarded" : " hit"));
        attacker->m_Attack.fKnockBack = c.knockBack;
        defender->m_bGuardStand = c.guarded ? 1 : 0;
        // Starting from 0.5 shows the knock-back is added, not written, and that the existing
        // fraction is not truncated.
        defender->m_fVelX = 0.5f;
        ResolveAttack(attacker, defender);
        EXPECT_FLOAT_EQ(defender->m_fVelX, c.velAfter);
    }
}

// From the rows: at the left wall (x 5 or 1), the attacker gets back minus a third of the
// knock-back when that third exceeds 2 in size, and minus the whole of it otherwise. At the right
// wall (x 2995 or 2999), it gets minus the whole. A guard first cuts the knock-back to two thirds.
// x 20 and x 2991 give nothing, and an attacker in the air gets nothing. The 2.67 third gives 2
// because it is truncated.
TEST_F(ResolutionTest, TheWallRecoil) {
    struct Case {
        const char* what;
        float defenderX;
        float knockBack;
        bool guarded;
        BYTE attackerInAir;
        float recoil;  // added to the attacker's speed
    };
    const Case cases[] = {
        {"left wall, a third above 2", 5.0f, -9.0f, false, 0, 3.0f},
        {"left wall, a third of exactly 2", 5.0f, -6.0f, false, 0, 6.0f},
        {"left wall, a small push", 1.0f, -3.0f, false, 0, 3.0f},
        {"left wall through a guard", 5.0f, -12.0f, true, 0, 2.0f},  // k = -8, a third 2.67
        {"left wall, not reached", 20.0f, -9.0f, false, 0, 0.0f},
        {"right wall, the whole push", 2995.0f, 9.0f, false, 0, -9.0f},
        {"right wall, a big push", 2995.0f, 30.0f, false, 0, -30.0f},
        {"right wall through a guard", 2999.0f, 6.0f, true, 0, -4.0f},  // k = 4
        {"right wall, exactly at the bound", 2991.0f, 9.0f, false, 0, 0.0f},
        {"an attacker in the air", 5.0f, -9.0f, false, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        defender->m_fX = c.defenderX;
        // After moving the defender, its body box is rebuilt and the record is re-aimed at the new
        // x, so every case still touches.
        defender->SetBodyRect();
        Arm(*attacker, c.defenderX);
        attacker->m_Attack.fKnockBack = c.knockBack;
        attacker->m_bInAir = c.attackerInAir;
        // A starting speed of 1 makes the recoil readable as a difference, which is 0 when there
        // is none.
        attacker->m_fVelX = 1.0f;
        defender->m_bGuardStand = c.guarded ? 1 : 0;
        ResolveAttack(attacker, defender);
        EXPECT_FLOAT_EQ(attacker->m_fVelX, 1.0f + c.recoil);
    }
}

// ---- The chance guard -------------------------------------------------------------------

class AutoGuardTest : public ResolutionTest {
protected:
    // Lets the defender guard by chance at level 10, so a draw of 90 or more guards.
    void SetUp() override {
        ResolutionTest::SetUp();
        defender->m_bCanGuard = 1;
        defender->m_nLevel = 10;
    }
};

// With level 10 the threshold is 90: 90 and 100 guard, 89 does not. With level 1 it is 99. Each
// try makes exactly one draw, and a guard stands the defender and requests frame 100.
TEST_F(AutoGuardTest, GuardsWhenTheDrawReachesOneHundredLessTheLevel) {
    struct Case {
        int32_t level;
        int32_t draw;
        bool guards;
    };
    const Case cases[] = {{10, 90, true}, {10, 89, false}, {10, 100, true}, {1, 99, true}, {1, 98, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " draw " << c.draw);
        SetAllFlags(*defender, 0);
        defender->m_bCanGuard = 1;
        defender->m_nLevel = c.level;
        defender->m_pAnimation->m_bChanged = 0;
        // Fixes the next draw from the range below 101 at the case's value.
        SetNextBelow(101, c.draw);
        const uint64_t before = RandomDrawCount();
        TryAutoGuard(attacker, defender);
        EXPECT_EQ(RandomDrawCount(), before + 1);
        EXPECT_EQ(defender->m_bGuardStand, c.guards ? 1 : 0);
        EXPECT_EQ(Requested(*defender), c.guards ? 100 : -1);
    }
}

// Rules 0 and 2 answer with a standing guard and frame 100, and rule 1 with a crouching guard and
// frame 200. Rules 3 and -1 request nothing and set neither guard byte. The flag table shows the
// bytes a chance guard sets.
TEST_F(AutoGuardTest, TheRuleChoosesTheGuard) {
    struct Case {
        int32_t rule;
        int32_t frame;  // -1: no guard
        BYTE stand, crouch;
    };
    const Case cases[] = {{0, 100, 1, 0}, {2, 100, 1, 0}, {1, 200, 0, 1}, {3, -1, 0, 0}, {-1, -1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule);
        SetAllFlags(*defender, 0);
        defender->m_bCanGuard = 1;
        defender->m_nLevel = 100;  // every draw guards
        defender->m_pAnimation->m_bChanged = 0;
        attacker->m_Attack.nGuardRule = c.rule;
        const uint64_t before = RandomDrawCount();
        TryAutoGuard(attacker, defender);
        EXPECT_EQ(RandomDrawCount(), before + 1);  // drawn also for an unguardable rule
        EXPECT_EQ(Requested(*defender), c.frame);
        EXPECT_EQ(defender->m_bGuardStand, c.stand);
        EXPECT_EQ(defender->m_bGuardCrouch, c.crouch);
        if (c.frame != -1) {
            // clang-format off
            const std::vector<int> expected{
            //  cpw cpm cps ckw ckm cks spc sup act grd wlk dsh jmp air rol wkg crh gst      gcr       kdn atk neu lie inv dea
                0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  0,  1,  0,  0,  0,  0,  c.stand, c.crouch, 0,  0,  0,  0,  0,  0};
            // clang-format on
            EXPECT_EQ(Flags(*defender), expected);
        }
    }
}

// Starting from every flag set, the chance guard keeps only m_bDead of the bytes checked.
// Invincibility, the crouching guard and neutral are cleared.
TEST_F(AutoGuardTest, TheChanceGuardKeepsDeadAndClearsTheRest) {
    SetAllFlags(*defender, 1);
    defender->m_nLevel = 100;
    TryAutoGuard(attacker, defender);
    EXPECT_EQ(defender->m_bDead, 1);
    EXPECT_EQ(defender->m_bInvincible, 0);
    EXPECT_EQ(defender->m_bGuardCrouch, 0);
    EXPECT_EQ(defender->m_bNeutral, 0);
}

// First, a defender whose guard byte is 0 draws nothing even at level 100 and takes the hit. Then
// the id-0 fighter, defending, draws nothing despite its bytes being set.
TEST_F(AutoGuardTest, NoDrawWithoutTheGuardByteOrForThePlayer) {
    defender->m_nLevel = 100;
    defender->m_bCanGuard = 0;
    uint64_t before = RandomDrawCount();
    ResolveAttack(attacker, defender);
    EXPECT_EQ(RandomDrawCount(), before);
    EXPECT_EQ(attacker->m_bAttackHit, 1);

    // The player never guards by chance, whatever its bytes say.
    CCombatFighter* enemy = Add(2, 1, 2000.0f);
    CCombatFighter* player = attacker;
    Arm(*enemy, player->m_fX);
    player->m_bCanGuard = 1;
    player->m_nLevel = 100;
    before = RandomDrawCount();
    ResolveAttack(enemy, player);
    EXPECT_EQ(RandomDrawCount(), before);
    EXPECT_EQ(enemy->m_bAttackHit, 1);
}

// A crouching-only rule at level 100 is answered with the crouching guard, frame 200. The guard
// resolution that follows moves the defender to 240, plays 17 and leaves vitality at 500.
TEST_F(AutoGuardTest, ACrouchingOnlyAttackIsAnsweredCrouchingAndGuarded) {
    defender->m_nLevel = 100;
    attacker->m_Attack.nGuardRule = 1;
    ResolveAttack(attacker, defender);
    EXPECT_EQ(defender->m_bGuardCrouch, 1);
    EXPECT_EQ(attacker->m_bAttackGuarded, 1);
    EXPECT_EQ(PlayCount(17), 1);
    EXPECT_EQ(Requested(*defender), 240);  // the guard hit follows the guard's frame 200
    EXPECT_EQ(defender->m_Status.nHp, 500);
}

// The draw is made even though rule 3 cannot be guarded. The hit then takes 19, the same as a
// first hit in the worked table, leaving 481.
TEST_F(AutoGuardTest, AnUnguardableAttackHitsAfterItsDraw) {
    defender->m_nLevel = 100;
    attacker->m_Attack.nGuardRule = 3;
    const uint64_t before = RandomDrawCount();
    ResolveAttack(attacker, defender);
    EXPECT_EQ(RandomDrawCount(), before + 1);
    EXPECT_EQ(attacker->m_bAttackHit, 1);
    EXPECT_EQ(defender->m_Status.nHp, 481);
}

// A second attacker on team 0 at x 1040 is aimed at the defender. The first attack's guard leaves
// the guard byte set, so the second attack is guarded even though its own draw cannot guard.
TEST_F(AutoGuardTest, TheGuardHoldsForTheNextAttacker) {
    CCombatFighter* second = Add(2, 0, 1040.0f);
    Arm(*second, 1020.0f);
    defender->m_nLevel = 100;
    const uint64_t before = RandomDrawCount();
    ResolveAttack(attacker, defender);
    // The guard-hit block has left m_bCanGuard set, so the second test draws again; the
    // guard byte it finds is the one the first guard left.
    defender->m_nLevel = -1;  // this draw cannot guard
    ResolveAttack(second, defender);
    EXPECT_EQ(RandomDrawCount(), before + 2);
    EXPECT_EQ(attacker->m_bAttackGuarded, 1);
    EXPECT_EQ(second->m_bAttackGuarded, 1);
    EXPECT_EQ(PlayCount(17), 2);
}

// ---- The pass ---------------------------------------------------------------------------

TEST_F(ResolutionTest, OneRecordHitsTwoEnemiesInTheSamePass) {
    // One record is aimed at x 1020 and also touches a second enemy at x 1025.
    CCombatFighter* other = Add(2, 1, 1025.0f);
    attacker->m_Attack.nGauge = 10;
    defender->m_nComboHits = 2;
    // The pass hits the defender at its third hit, taking 5 and gaining 98 * 10 / 100 = 9. It hits
    // the other enemy at its first hit, taking 19 and gaining 10. A last hit id of 2 shows the
    // other enemy was tested after the defender.
    m_stage->ResolveAttacks();
    for (CCombatFighter* d : {defender, other}) {
        SCOPED_TRACE(d->m_nId);
        EXPECT_LT(d->m_Status.nHp, 500);
        EXPECT_EQ(Requested(*d), 500);
    }
    EXPECT_EQ(defender->m_nComboHits, 3);
    EXPECT_EQ(other->m_nComboHits, 1);
    EXPECT_EQ(defender->m_Status.nHp, 495);  // third hit: 6 + 9 - 10
    EXPECT_EQ(other->m_Status.nHp, 481);     // first hit: 20 + 9 - 10
    EXPECT_EQ(attacker->m_Status.nGauge, 9 + 10);
    EXPECT_EQ(attacker->m_Effects.m_List.size(), 2u);
    EXPECT_EQ(attacker->m_nLastHitId, 2);
    EXPECT_EQ(PlayCount(6), 2);
    EXPECT_EQ(attacker->m_Attack.bActive, 1);
}

// Both fighters' records touch each other. The log order of the two sounds shows the attacker
// added first resolves first.
TEST_F(ResolutionTest, EveryOrderedPairIsTestedInListOrder) {
    // The enemy's record touches the player; both records hit in the same pass, the
    // earlier attacker first.
    Arm(*defender, attacker->m_fX);
    // A sound of 7 for the defender's record tells its hit apart from the attacker's 6 in the log.
    defender->m_Attack.nSound = 7;
    m_stage->ResolveAttacks();
    EXPECT_EQ(fake::Lines("play"), (std::vector<std::string>{"play 6", "play 7"}));
    EXPECT_EQ(attacker->m_nComboHits, 1);
    EXPECT_EQ(defender->m_nComboHits, 1);
}

// Zero vitality and the dead byte do not stop a hit. The damage is capped at the 0 left, yet the
// combo still counts the hit.
TEST_F(ResolutionTest, ADyingEnemyCanStillBeHit) {
    defender->m_Status.nHp = 0;
    defender->m_bDead = 1;
    ResolveAttack(attacker, defender);
    EXPECT_EQ(attacker->m_bAttackHit, 1);
    EXPECT_EQ(defender->m_nLastDamage, 0);
    EXPECT_EQ(defender->m_nComboHits, 1);
}

// A TOLVANBOY's weak punch against an enemy, run through whole stage frames: the frame in
// which the behaviour fills the record leaves the enemy untouched; the next frame's attack
// pass hits it.
TEST_F(CombatTest, AHitFrameTouchesTheDefenderOneStageFrameLater) {
    // A real fighter class is placed on the ground with an enemy 62 pixels ahead, and the weak
    // punch is started by hand.
    auto* player = Add<CCharacterTOLVANBOY>(0, 0, 1000.0f, static_cast<float>(kGroundY));
    CCombatFighter* enemy = Add(1, 1, 1062.0f, static_cast<float>(kGroundY));
    player->m_bPlayerInput = 0;  // the test presses nothing
    player->m_pAnimation->GotoFrame(0);
    player->m_bCanAct = 1;
    player->PunchWeak();
    // PunchWeak only requests frame 1000. The record is filled in a later stage frame.
    ASSERT_EQ(Requested(*player), 1000);

    int filledIn = -1;
    int hitIn = -1;
    // Runs stage frames until the first hit or 40 frames, noting the frame that first shows an
    // active record and the frame that first shows damage.
    for (int frame = 1; frame <= 40 && hitIn < 0; ++frame) {
        m_stage->Frame();
        // In the frame that fills the record, the animation stands at 1001 and the enemy is
        // untouched. So inside a stage frame, the attack pass runs before the step that fills the
        // record.
        if (filledIn < 0 && player->m_Attack.bActive) {
            filledIn = frame;
            EXPECT_EQ(player->m_pAnimation->m_nFrame, 1001);
            EXPECT_EQ(enemy->m_Status.nHp, 500) << "hit in the frame that filled the record";
        }
        if (enemy->m_Status.nHp < 500) {
            hitIn = frame;
        }
    }
    ASSERT_GT(filledIn, 0);
    // The hit lands exactly one frame after the fill. By the end of that frame the record is
    // inactive again, so its single hit is counted once.
    EXPECT_EQ(hitIn, filledIn + 1);
    EXPECT_EQ(enemy->m_nComboHits, 1);
    EXPECT_EQ(player->m_Effects.m_List.size(), 1u);
    EXPECT_EQ(player->m_nLastHitId, 1);
    // The same frame's animation step ended the record.
    EXPECT_EQ(player->m_Attack.bActive, 0);
}

}  // namespace
}  // namespace combat_test
