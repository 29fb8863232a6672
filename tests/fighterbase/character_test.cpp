// The fighter base: construction, set-up, ownership, the world body box, the status presets
// and the base operations.
#include <gtest/gtest.h>

#include <string>

#include "fighters/CharacterStatus.h"
#include "fighters/InputStateManager.h"
#include "framework/GenericFrameTables.h"
#include "test_fighter.h"

namespace fighterbase_test {
namespace {

// Checks a status against the shape every preset shares: only max HP, stun max and defence vary
// between callers. HP must start full (equal to max HP), the stun meter empty and not stunned, the
// star hidden, and the gauge, gauge unit, attack and idle count at the fixed values shown.
void ExpectBaseStatus(const CharacterStatus& s, int32_t maxHp, int32_t stunMax, int32_t defence) {
    EXPECT_EQ(s.nMaxHp, maxHp);
    EXPECT_EQ(s.nHp, maxHp);
    EXPECT_EQ(s.nStunMax, stunMax);
    EXPECT_EQ(s.fStun, 0.0f);
    EXPECT_EQ(s.bStunned, 0);
    EXPECT_EQ(s.bStarShown, 0);
    EXPECT_EQ(s.nGaugeMax, 300);
    EXPECT_EQ(s.nGauge, 100);
    EXPECT_EQ(s.nGaugeUnit, 100);
    EXPECT_EQ(s.nAttack, 100);
    EXPECT_EQ(s.nDefence, defence);
    EXPECT_EQ(s.nIdleFrames, 0);
}

// Goes through the member-pointer table CCharacter::kFlagBytes, so every flag byte is checked
// without naming each one. The streamed index tells which table entry failed.
void ExpectAllFlags(const CCharacter& c, BYTE value) {
    for (int i = 0; i < kFlagByteCount; ++i) {
        EXPECT_EQ(c.*CCharacter::kFlagBytes[i], value) << "flag byte " << i;
    }
}

// Each test gets its own fake::GameFixture member, built before the test body and destroyed after
// it.
class CharacterTest : public ::testing::Test {
protected:
    fake::GameFixture m_game;
};

// Construction alone, without Init. Most counters and positions start at zero, but the level
// starts at 1 and player input is on. The status already holds the base preset 256/100/100,
// whereas Init for type 0 gives defence 110.
TEST_F(CharacterTest, AFreshFighterHasTheConstructionDefaults) {
    CTestFighter c;
    EXPECT_EQ(c.m_bInAir, 0);
    EXPECT_EQ(c.m_bVoicePlayed, 0);
    EXPECT_EQ(c.m_bSoundPlayed, 0);
    EXPECT_EQ(c.m_bAttackSet, 0);
    EXPECT_EQ(c.m_bAttackHit, 0);
    EXPECT_EQ(c.m_bAttackGuarded, 0);
    EXPECT_EQ(c.m_bFreezeAll, 0);
    EXPECT_EQ(c.m_bRemove, 0);
    EXPECT_EQ(c.m_bPlayerInput, 1);
    ExpectAllFlags(c, 0);

    EXPECT_EQ(c.m_nId, 0);
    EXPECT_EQ(c.m_nType, 0);
    EXPECT_EQ(c.m_nTeam, 0);
    EXPECT_EQ(c.m_nFootOffset, 0);
    EXPECT_EQ(c.m_nTimer, 0);
    EXPECT_EQ(c.m_nLastHitId, 0);  // -1 only once Init has run
    EXPECT_EQ(c.m_nStrength, 0);
    EXPECT_EQ(c.m_nJumpSpeedX, 0);
    EXPECT_EQ(c.m_nLevel, 1);
    EXPECT_EQ(c.m_nAirJumpMax, 0);
    EXPECT_EQ(c.m_nAirJumpCount, 0);
    EXPECT_EQ(c.m_nExp, 0);
    EXPECT_EQ(c.m_fVelY, 0.0f);
    EXPECT_EQ(c.m_fJumpPower, 0.0f);
    EXPECT_EQ(c.m_fVelX, 0.0f);
    EXPECT_EQ(c.m_fX, 0.0f);
    EXPECT_EQ(c.m_fY, 0.0f);
    // The OR of the four edges is zero only when every edge is zero, so one check covers the whole
    // rectangle; the later rectangle checks use the same trick.
    EXPECT_EQ(c.m_rcBody.left | c.m_rcBody.top | c.m_rcBody.right | c.m_rcBody.bottom, 0);
    EXPECT_EQ(c.m_nComboHits, 0);
    EXPECT_EQ(c.m_nLastDamage, 0);
    EXPECT_EQ(c.m_nComboDamage, 0);
    EXPECT_EQ(c.m_nMaxComboHits, 0);
    EXPECT_EQ(c.m_nGuardTimer, 0);
    ExpectBaseStatus(c.m_Status, 256, 100, 100);

    // Only the star and the push-wave sprite exist before Init.
    EXPECT_EQ(c.m_pAnimation, nullptr);
    EXPECT_EQ(c.m_pAnimation2, nullptr);
    EXPECT_EQ(c.m_pInputState, nullptr);
    EXPECT_EQ(c.m_pShadow, nullptr);
    EXPECT_EQ(c.m_pObjectA, nullptr);
    EXPECT_EQ(c.m_pObjectB, nullptr);
    EXPECT_EQ(c.m_pNamePanel, nullptr);
    // ASSERT rather than EXPECT because the next lines dereference the star. Both its kind and its
    // animation frame start at 24.
    ASSERT_NE(c.m_StunStar.m_pStar, nullptr);
    EXPECT_EQ(c.m_StunStar.m_pStar->m_nKind, 24);
    EXPECT_EQ(c.m_StunStar.m_pStar->m_pAnimation->m_nFrame, 24);
    EXPECT_EQ(c.m_StunStar.m_nOffsetX, 0);
    EXPECT_EQ(c.m_StunStar.m_nOffsetY, 0);
    // Same guard for the push-wave object, which the lines after it dereference.
    ASSERT_NE(c.m_PushWave.pObject, nullptr);
    EXPECT_EQ(c.m_PushWave.pObject->m_nKind, 110);
    EXPECT_EQ(c.m_PushWave.nDirection, 1);
    EXPECT_EQ(c.m_PushWave.nFrames, 0);
    EXPECT_EQ(c.m_PushWave.bSoundPlayed, 0);
    EXPECT_EQ(c.m_PushWave.rcBox.left | c.m_PushWave.rcBox.right, 0);

    EXPECT_EQ(c.m_Attack.bActive, 0);
    EXPECT_EQ(c.m_Attack.bChip, 0);
    EXPECT_EQ(c.m_Attack.bSuper, 0);
    EXPECT_EQ(c.m_Attack.rcAttack.left | c.m_Attack.rcAttack.top | c.m_Attack.rcAttack.right |
                  c.m_Attack.rcAttack.bottom,
              0);
    EXPECT_EQ(c.m_Attack.rcSpark.left | c.m_Attack.rcSpark.top | c.m_Attack.rcSpark.right |
                  c.m_Attack.rcSpark.bottom,
              0);
    EXPECT_TRUE(c.m_Effects.m_List.empty());
}

// Init records the given id, sets the last-hit id to -1 and applies CTestFighter's set-up. That
// set-up gives the type 0 preset (defence 110), a start at (0, 1600), a star y offset of 20, jump
// speed 6 and one air jump. The flags stay zero until the first behaviour step.
TEST_F(CharacterTest, InitMakesEveryOwnedObjectAndTheSetUp) {
    CTestFighter c;
    c.Init(3);
    EXPECT_EQ(c.m_nId, 3);
    EXPECT_EQ(c.m_nType, 0);
    EXPECT_EQ(c.m_nLastHitId, -1);
    EXPECT_EQ(c.m_nLevel, 1);
    EXPECT_EQ(c.m_nExp, 0);
    EXPECT_EQ(c.m_bPlayerInput, 1);
    EXPECT_EQ(c.m_PushWave.nFrames, 0);
    ExpectAllFlags(c, 0);  // the first behaviour step in frame 0 applies the neutral block
    ExpectBaseStatus(c.m_Status, 256, 100, 110);
    EXPECT_EQ(c.m_fX, 0.0f);
    EXPECT_EQ(c.m_fY, 1600.0f);
    EXPECT_EQ(c.m_nFootOffset, 0);
    EXPECT_EQ(c.m_StunStar.m_nOffsetX, 0);
    EXPECT_EQ(c.m_StunStar.m_nOffsetY, 20);
    EXPECT_EQ(c.m_nJumpSpeedX, 6);
    EXPECT_EQ(c.m_nAirJumpMax, 1);

    // Both sprites must be CAnimationTOLVANBOY objects with 200 by 200 cells. Each must be reset
    // to frame 0 with no wait and no pending change, facing direction 1.
    for (CAnimationBase* sprite : {c.m_pAnimation, c.m_pAnimation2}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(dynamic_cast<CAnimationTOLVANBOY*>(sprite), nullptr);
        EXPECT_EQ(sprite->m_nCellWidth, 200);
        EXPECT_EQ(sprite->m_nCellHeight, 200);
        EXPECT_EQ(sprite->m_nFrame, 0);
        EXPECT_EQ(sprite->m_nWait, 0);
        EXPECT_EQ(sprite->m_bChanged, 0);
        EXPECT_EQ(sprite->m_nDirection, 1);
    }
    ASSERT_NE(c.m_pNamePanel, nullptr);
    EXPECT_EQ(c.m_pNamePanel->m_nKind, 0);
    ASSERT_NE(c.m_pShadow, nullptr);
    EXPECT_EQ(c.m_pShadow->m_nKind, 11);
    EXPECT_EQ(c.m_pShadow->m_pAnimation->m_dwAlpha, 0x7fffffffu);
    ASSERT_NE(c.m_pInputState, nullptr);
    // Every one of the kStickHistoryLength history slots starts at the neutral stick value.
    for (int32_t n = 0; n < kStickHistoryLength; ++n) {
        EXPECT_EQ(c.m_pInputState->m_pHistory[n], kStickNeutral);
    }
    EXPECT_EQ(c.m_pObjectA, nullptr);  // only the additional fighters make these
    EXPECT_EQ(c.m_pObjectB, nullptr);
}

// A set-up with the spare objects and without the second animation and movement values.
class CSpareObjectsFighter : public CCharacter {
public:
    // Starts from kTestSetup and flips the optional parts: type 6, no portrait, spare objects on,
    // movement values not set, foot offset 60 and start x -200. It then passes the set-up and a
    // sprite factory to InitFighter.
    void Init(int32_t id) override {
        FighterSetup setup = kTestSetup;
        setup.type = 6;
        setup.hasPortrait = false;
        setup.hasSpareObjects = true;
        setup.setsMovement = false;
        setup.footOffset = 60;
        setup.x = -200.0f;
        InitFighter(id, setup, &MakeSprite);
    }

private:
    // Each call returns a new plain CAnimationObject, so this fighter's sprites are not the
    // TOLVANBOY kind.
    static CAnimationBase* MakeSprite() { return new CAnimationObject(); }
};

// With spare objects on, two distinct kind-10 objects are made and no second animation is made.
// With movement off, jump speed, air-jump max and the star's y offset all stay zero. Type 6 picks
// the 180/40/150 preset.
TEST_F(CharacterTest, TheSetUpTableDecidesTheOptionalParts) {
    CSpareObjectsFighter c;
    c.Init(1);
    EXPECT_EQ(c.m_pAnimation2, nullptr);
    ASSERT_NE(c.m_pObjectA, nullptr);
    ASSERT_NE(c.m_pObjectB, nullptr);
    EXPECT_NE(c.m_pObjectA, c.m_pObjectB);
    EXPECT_EQ(c.m_pObjectA->m_nKind, 10);
    EXPECT_EQ(c.m_pObjectB->m_nKind, 10);
    EXPECT_EQ(c.m_nFootOffset, 60);
    EXPECT_EQ(c.m_fX, -200.0f);
    EXPECT_EQ(c.m_StunStar.m_nOffsetY, 0);
    EXPECT_EQ(c.m_nJumpSpeedX, 0);
    EXPECT_EQ(c.m_nAirJumpMax, 0);
    ExpectBaseStatus(c.m_Status, 180, 40, 150);
}

TEST_F(CharacterTest, DeletingThroughTheBaseFreesEverythingAndLeavesTheTexturesAlone) {
    // A texture table whose fighter slot carries engine textures.
    auto* table = new CTextureManager();
    table->m_pTextures[11] = new CDoubleTexture();
    VELMARON(TextureConstructor)(&table->m_pTextures[11]->m_Texture1.m_Handle);
    VELMARON(TextureConstructor)(&table->m_pTextures[11]->m_Texture2.m_Handle);
    // The global manager is swapped for this table during the loop and restored afterwards, before
    // the table and slot 11 are deleted by the test itself.
    CTextureManager* previous = g_pTextureManager;
    g_pTextureManager = table;

    for (bool spare : {false, true}) {
        // Each fighter kind is deleted through a CCharacter pointer, which is well-defined only if
        // CCharacter's destructor is virtual.
        CCharacter* c = spare ? static_cast<CCharacter*>(new CSpareObjectsFighter()) : new CTestFighter();
        c->Init(1);
        if (!spare) {
            EXPECT_EQ(c->m_pAnimation->m_pTexture, &table->m_pTextures[11]->m_Texture1);
            EXPECT_EQ(c->m_pAnimation->m_pTexture2, &table->m_pTextures[11]->m_Texture2);
        }
        // Two appended effects give the destructor list entries it must free.
        c->m_Effects.Append(new CAttackEffect(50));
        c->m_Effects.Append(new CAttackEffect(40));
        // Clearing the log right before the delete means the check below sees only lines the
        // destructor wrote.
        fake::ClearLog();
        delete c;  // the sanitizer build reports anything left behind
        // The fighter only points at the manager's textures, so destroying it must log no texture
        // deletion.
        EXPECT_TRUE(fake::Lines("texture-delete").empty());
    }

    g_pTextureManager = previous;
    delete table->m_pTextures[11];
    delete table;
}

// A plain CCharacter: even Init(5) leaves the id at 0, no sprite and the last-hit id at 0. Every
// hook returns without effect, every command query returns false, and nothing reaches the log.
TEST_F(CharacterTest, TheBaseOperationsDoNothing) {
    fake::ClearLog();
    CCharacter c;
    c.Init(5);
    c.Behave();
    c.SetBodyRect();
    c.Think(&c);
    c.PunchWeak();
    c.PunchMiddle();
    c.PunchStrong();
    c.KickWeak();
    c.KickMiddle();
    c.KickStrong();
    c.CheckLevelUp();
    EXPECT_FALSE(c.IsCrouchPose());
    EXPECT_FALSE(c.CommandPunch());
    EXPECT_FALSE(c.CommandKick());
    EXPECT_FALSE(c.SuperPunch());
    EXPECT_FALSE(c.SuperKick());
    EXPECT_EQ(c.m_nId, 0);
    EXPECT_EQ(c.m_pAnimation, nullptr);
    EXPECT_EQ(c.m_nLastHitId, 0);
    ExpectAllFlags(c, 0);
    EXPECT_TRUE(fake::Log().empty());
}

// One case: fighter position, body box in cell coordinates, and the expected world box.
struct WorldBoxCase {
    float x;
    float y;
    RECT body;
    RECT world;
};

TEST_F(CharacterTest, TheWorldBodyBoxIsTheCellBoxMovedAndTruncatedTowardZero) {
    // Expected x edges are x plus the cell edge minus 100, and y edges are y plus the cell edge;
    // each sum is truncated toward zero. Third case: left -10.5 + 70 - 100 = -40.5 gives -40, and
    // top -60.5 + 60 = -0.5 gives 0. The fourth case shows the sum is truncated, not the position
    // first: 30.25 + 50 - 100 = -19.75 gives -19, where truncating 30.25 first would give -20.
    const WorldBoxCase cases[] = {
        {100.0f, 1500.0f, {70, 60, 130, 190}, {70, 1560, 130, 1690}},
        {100.7f, 1500.9f, {70, 60, 130, 190}, {70, 1560, 130, 1690}},
        // Toward zero, not downward: -40.5 gives -40, -0.5 gives 0.
        {-10.5f, -60.5f, {70, 60, 130, 190}, {-40, 0, 19, 129}},
        {30.25f, -200.75f, {50, 160, 150, 190}, {-19, -40, 80, -10}},
    };
    CTestFighter c;
    c.Init(0);
    for (const WorldBoxCase& k : cases) {
        c.m_fX = k.x;
        c.m_fY = k.y;
        c.m_rcBody = k.body;
        const RECT world = c.GetWorldBodyRect();
        EXPECT_EQ(world.left, k.world.left) << k.x;
        EXPECT_EQ(world.top, k.world.top) << k.y;
        EXPECT_EQ(world.right, k.world.right) << k.x;
        EXPECT_EQ(world.bottom, k.world.bottom) << k.y;
    }
}

// With every flag at 1, the block leaves exactly m_bAttacking, m_bInvincible and m_bDead at 1. The
// second call, after invincible and dead are cleared, shows the block only keeps those two and
// never sets them.
TEST_F(CharacterTest, TheAttackStartBlockClearsUpToLyingAndKeepsInvincibleAndDead) {
    CTestFighter c;
    for (int i = 0; i < kFlagByteCount; ++i) {
        c.*CCharacter::kFlagBytes[i] = 1;
    }
    c.ApplyAttackStartBlock();
    for (int i = 0; i < kFlagByteCount; ++i) {
        const BYTE CCharacter::*flag = CCharacter::kFlagBytes[i];
        const bool stays = flag == &CCharacter::m_bAttacking || flag == &CCharacter::m_bInvincible ||
                           flag == &CCharacter::m_bDead;
        EXPECT_EQ(c.*flag, stays ? 1 : 0) << "flag byte " << i;
    }
    c.m_bInvincible = 0;
    c.m_bDead = 0;
    c.ApplyAttackStartBlock();
    EXPECT_EQ(c.m_bInvincible, 0);
    EXPECT_EQ(c.m_bDead, 0);
}

struct PresetCase {
    int32_t type;
    int32_t maxHp;
    int32_t stunMax;
    int32_t defence;
};

TEST(CharacterStatusTest, EveryTypeGetsItsPresetAndAllOthersTheBase) {
    // Types 0, 2, 6, 8, 10, 11 and 12 have their own presets. Type 9 is listed but matches the
    // base. Every other type, including negatives, gets 256/100/100. INT32_MIN is written as
    // -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const PresetCase cases[] = {
        {0, 256, 100, 110}, {2, 512, 90, 130},   {6, 180, 40, 150},   {8, 200, 30, 90},
        {9, 256, 100, 100}, {10, 256, 40, 90},   {11, 300, 40, 170},  {12, 100, 100, 200},
        {3, 256, 100, 100}, {1, 256, 100, 100},  {4, 256, 100, 100},  {5, 256, 100, 100},
        {7, 256, 100, 100}, {13, 256, 100, 100}, {-1, 256, 100, 100}, {-2147483647 - 1, 256, 100, 100},
    };
    for (const PresetCase& k : cases) {
        SCOPED_TRACE(k.type);
        ExpectBaseStatus(GetCharacterStatus(k.type), k.maxHp, k.stunMax, k.defence);
    }
}

}  // namespace
}  // namespace fighterbase_test
