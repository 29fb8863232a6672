// Player control: the stick history, walking, dashing, jumps, crouch, guard, roll, the
// strength of the pushed buttons, specials, supers and the guard cancel.
#include "framework/InputManager.h"
#include "stage/PlayerControl.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Engine buttons of the default map: 0-2 kicks, 3-5 punches, 9 guard.
constexpr int kWeakKick = 0;
constexpr int kWeakPunch = 3;
constexpr int kStrongPunch = 5;
constexpr int kGuard = 9;

// The blocks below as seen from all flags clear (the roll from chain kick strong, the super
// window, m_bInvincible and m_bDead set), so that the bytes a block keeps read 0 (or 1).
const std::vector<int> kNeutralFrom0{0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1,
                                     0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
const std::vector<int> kWalk{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kJump{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The back dash is expected to clear every flag.
const std::vector<int> kBackDash(25, 0);
const std::vector<int> kCrouch{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kStandGuard{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kCrouchGuard{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1,
                                    0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
const std::vector<int> kRoll{0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};

class PlayerControlTest : public StageTest {
protected:
    // Each test starts with the player as id 0 on team 0: flags clear, history empty, facing
    // right, no button held and the stick centred.
    void SetUp() override {
        StageTest::SetUp();
        player = &Add(0, 0, 0.0f, Floor());
        SetFlags(*player, 0);
        SetHistory(*player, {});
        player->m_pAnimation->m_nDirection = 1;
        fake::ReleaseAll();
        SetStick(0, 0);
        Calls().clear();
    }

    // One control step with the stick at (x, y) and the buttons held from this frame on.
    void Control(int x, int y, std::initializer_list<int> buttons = {}) {
        SetStick(x, y);
        Hold(buttons);
        // The call log is cleared just before the step, so Calls() shows only the operations this
        // step started.
        Calls().clear();
        ControlPlayer(player);
    }

    CProbeFighter* player = nullptr;
};

TEST_F(PlayerControlTest, TheStickHistoryRecordsOneCodePerFrame) {
    struct Case {
        int x;
        int y;
        int32_t code;
    };
    // An axis counts only past 500 either way. That is why (500, -500) records neutral and (-500,
    // 501) records straight down.
    for (const Case& c :
         {Case{-501, -501, kStickUpLeft}, Case{0, -501, kStickUp}, Case{501, -501, kStickUpRight},
          Case{-501, 0, kStickLeft}, Case{500, -500, kStickNeutral}, Case{501, 0, kStickRight},
          Case{-501, 501, kStickDownLeft}, Case{-500, 501, kStickDown}, Case{501, 501, kStickDownRight}}) {
        // The new code goes in slot 0 and the code that was there moves to slot 1. The 99 in the
        // last slot is never read by the checks.
        const int32_t previous = player->m_pInputState->m_pHistory[0];
        player->m_pInputState->m_pHistory[kStickHistoryLength - 1] = 99;
        SetStick(c.x, c.y);
        Stage().RecordStickHistory();
        EXPECT_EQ(c.code, player->m_pInputState->m_pHistory[0]) << c.x << "," << c.y;
        EXPECT_EQ(previous, player->m_pInputState->m_pHistory[1]);
    }
}

TEST_F(PlayerControlTest, OnlyThePlayersHistoryIsRecorded) {
    CProbeFighter& enemy = Add(1, 1, 500.0f, Floor());
    SetHistory(enemy, {{0, kStickDown}});
    SetStick(600, 0);
    Stage().RecordStickHistory();
    EXPECT_EQ(kStickRight, player->m_pInputState->m_pHistory[0]);
    EXPECT_EQ(kStickDown, enemy.m_pInputState->m_pHistory[0]);
    // The enemy's history keeps what SetHistory wrote, so only the player's history moves.
    EXPECT_EQ(kStickNeutral, enemy.m_pInputState->m_pHistory[1]);
}

TEST_F(PlayerControlTest, AWalkContinuesUntilTheStickIsExactlyCentred) {
    player->m_bWalking = 1;
    player->m_bCanWalk = 1;
    // Any x other than 0 keeps the walk going. This includes 1 and 499, which the history records
    // as neutral. The walk neither requests a new frame nor turns the fighter.
    for (int x : {1, -1, -600, 600, 499}) {
        Control(x, 0);
        EXPECT_EQ(-1, Requested(*player)) << x;
        EXPECT_EQ(1, player->m_pAnimation->m_nDirection) << x;
    }
    Control(0, 0);
    EXPECT_EQ(0, Requested(*player));
    EXPECT_EQ(kNeutralFrom0, Flags(*player));
}

TEST_F(PlayerControlTest, TheStickStartsAWalkOrADashAndTurnsTheFighter) {
    player->m_bCanWalk = 1;
    Control(-501, 0);
    // From standing, a stick past -500 starts walk frame 140 and turns the fighter left.
    EXPECT_EQ(140, Requested(*player));
    EXPECT_EQ(-1, player->m_pAnimation->m_nDirection);
    EXPECT_EQ(kWalk, Flags(*player));

    SetFlags(*player, 0);
    player->m_bCanWalk = 1;
    // Right, neutral, right in the history, plus right held now, is the double tap that gives dash
    // frame 160.
    SetHistory(*player, {{0, kStickRight}, {1, kStickNeutral}, {2, kStickRight}});
    Control(501, 0);
    EXPECT_EQ(160, Requested(*player));
    EXPECT_EQ(1, player->m_pAnimation->m_nDirection);
}

TEST_F(PlayerControlTest, WithoutTheWalkADoubleTapBackwardsIsTheBackDash) {
    player->m_bCanDash = 1;
    player->m_pAnimation->m_nDirection = 1;
    SetHistory(*player, {{0, kStickLeft}, {1, kStickNeutral}, {2, kStickLeft}});
    Control(-600, 0);
    EXPECT_EQ(180, Requested(*player));
    EXPECT_EQ(1, player->m_pAnimation->m_nDirection);
    EXPECT_EQ(kBackDash, Flags(*player));

    SetFlags(*player, 0);
    player->m_bCanDash = 1;
    // With a single left entry in the history and no walk allowed, nothing is requested.
    player->m_pAnimation->GotoFrame(7);
    player->m_pAnimation->m_bChanged = 0;
    SetHistory(*player, {{0, kStickLeft}});
    Control(-600, 0);
    EXPECT_EQ(-1, Requested(*player));
}

TEST_F(PlayerControlTest, AJumpNeedsTheStickAtMinus500OrAbove) {
    struct Case {
        int x;
        int y;
        int32_t frame;
        float speed;
    };
    // A y of -500 jumps but -499 does not. A sideways stick also gives a horizontal speed of 6 in
    // its direction.
    for (const Case& c : {Case{0, -500, 40, 0.0f}, Case{0, -499, -1, 0.0f}, Case{600, -700, 40, 6.0f},
                          Case{-600, -700, 40, -6.0f}}) {
        SetFlags(*player, 0);
        player->m_bCanJump = 1;
        player->m_pAnimation->m_bChanged = 0;
        player->m_fVelX = 0.0f;
        Control(c.x, c.y);
        EXPECT_EQ(c.frame, Requested(*player)) << c.x << "," << c.y;
        EXPECT_EQ(c.speed, player->m_fVelX);
        if (c.frame != -1) {
            EXPECT_EQ(kJump, Flags(*player));
        }
    }
}

TEST_F(PlayerControlTest, AnAirJumpNeedsANeutralEntryBeforeTheUp) {
    struct Case {
        std::initializer_list<std::pair<int, int32_t>> history;
        int32_t frame;
    };
    // The window is history entries 0 to 10. A neutral entry at 1 or at 10 allows the air jump,
    // but one only at entry 0 does not.
    const Case cases[] = {
        // The stick held up for eleven frames: no neutral entry in the window.
        {{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}, {10, 7}}, -1},
        {{{0, 7}, {1, 0}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}, {10, 7}}, 40},
        {{{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}, {10, 0}}, 40},
        {{{0, 0}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}, {10, 7}}, -1},
        // A down entry before the up: the high jump, also in the air.
        {{{0, 8}, {1, 3}, {2, 0}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 7}, {10, 7}}, 60},
    };
    for (const Case& c : cases) {
        SetFlags(*player, 0);
        player->m_bCanJump = 1;
        player->m_bInAir = 1;
        player->m_nAirJumpCount = 0;
        player->m_fVelX = 5.0f;
        player->m_pAnimation->m_bChanged = 0;
        SetHistory(*player, c.history);
        Control(600, -600);
        EXPECT_EQ(c.frame, Requested(*player));
        // An air jump counts itself and replaces the drift speed of 5 with 3.
        EXPECT_EQ(c.frame == -1 ? 0 : 1, player->m_nAirJumpCount);
        EXPECT_EQ(c.frame == -1 ? 5.0f : 3.0f, player->m_fVelX);
    }
}

TEST_F(PlayerControlTest, AirJumpsStopAtTheMaximum) {
    player->m_bCanJump = 1;
    player->m_bInAir = 1;
    player->m_nAirJumpCount = player->m_nAirJumpMax;
    SetHistory(*player, {{0, kStickUp}, {1, kStickNeutral}});
    Control(0, -600);
    EXPECT_EQ(-1, Requested(*player));
}

TEST_F(PlayerControlTest, TheCrouchEndsOnlyAtExactlyCentredY) {
    player->m_bCanGuard = 1;
    // A y past 500 starts crouch frame 120. After that, any y other than 0, upward included, keeps
    // the crouch.
    Control(0, 501);
    EXPECT_EQ(120, Requested(*player));
    EXPECT_EQ(kCrouch, Flags(*player));
    for (int y : {1, -400, 501}) {
        player->m_pAnimation->m_bChanged = 0;
        player->m_bCanGuard = 0;
        Control(0, y);
        EXPECT_EQ(-1, Requested(*player)) << y;
    }
    Control(0, 0);
    EXPECT_EQ(0, Requested(*player));
}

TEST_F(PlayerControlTest, HoldingTheGuardGuardsStandingOrCrouching) {
    player->m_bCanGuard = 1;
    Control(0, 0, {kGuard});
    // Holding guard requests standing guard frame 100, or crouching guard frame 200 when the stick
    // is down.
    EXPECT_EQ(100, Requested(*player));
    EXPECT_EQ(kStandGuard, Flags(*player));
    Control(0, 600, {kGuard});
    EXPECT_EQ(200, Requested(*player));
    EXPECT_EQ(kCrouchGuard, Flags(*player));
}

TEST_F(PlayerControlTest, ReleasingTheStandingGuardReturnsToNeutral) {
    for (BYTE inAir : {0, 1}) {
        SetFlags(*player, 0);
        player->m_bGuardStand = 1;
        player->m_bInAir = inAir;
        Control(0, 0);
        EXPECT_EQ(0, Requested(*player));
        std::vector<int> expected = kNeutralFrom0;
        // Entries 9 and 10 stay clear in the air, as the inline comments name them.
        if (inAir) {
            expected[9] = 0;   // m_bCanGuard
            expected[10] = 0;  // m_bCanWalk
        }
        EXPECT_EQ(expected, Flags(*player)) << int(inAir);
    }
}

TEST_F(PlayerControlTest, TheRollLeavesTheComboBehind) {
    player->m_bCanRoll = 1;
    player->m_bChainKickStrong = 1;
    player->m_bSuperWindow = 1;
    player->m_bInvincible = 0;
    player->m_bDead = 1;
    player->m_nComboHits = 4;
    player->m_nLastDamage = 30;
    player->m_nComboDamage = 90;
    Control(0, 0, {kGuard});
    // Guard with the roll allowed requests roll frame 260 and clears the combo hit count, the last
    // damage and the combo damage.
    EXPECT_EQ(260, Requested(*player));
    EXPECT_EQ(kRoll, Flags(*player));
    EXPECT_EQ(0, player->m_nComboHits);
    EXPECT_EQ(0, player->m_nLastDamage);
    EXPECT_EQ(0, player->m_nComboDamage);
}

TEST_F(PlayerControlTest, NothingStartsWhileTheGuardIsHeld) {
    player->m_bCanAct = 1;
    player->m_bSuperWindow = 1;
    player->m_Status.nGauge = 300;
    player->commandTakes = true;
    SetHistory(*player, {{0, 5}, {1, 3}, {2, 2}, {3, 5}, {4, 3}, {5, 2}});
    Control(0, 0, {kGuard, kWeakPunch, kWeakKick});
    // Even with a special, a super and a full gauge available, the guard stops every operation and
    // the push wave.
    EXPECT_EQ(std::vector<std::string>{}, Calls());
    EXPECT_EQ(0, player->m_PushWave.nFrames);
}

TEST_F(PlayerControlTest, AnAttackWithinTheGuardWindowStartsThePushWave) {
    struct Case {
        int32_t facing;
        RECT box;
    };
    // The box starts at the truncated position. Facing right it spans 100 to 400, facing left -199
    // to 100, and it runs 200 pixels down from 1570.
    for (const Case& c : {Case{1, {100, 1570, 400, 1770}}, Case{-1, {-199, 1570, 100, 1770}}}) {
        SetFlags(*player, 0);
        player->m_bCanGuard = 1;
        player->m_nGuardTimer = 3;
        player->m_fX = 100.7f;
        player->m_fY = 1570.2f;
        player->m_PushWave.nFrames = 0;
        player->m_PushWave.bSoundPlayed = 1;
        player->m_pAnimation->m_nDirection = c.facing;
        Control(0, 0, {kGuard, kStrongPunch});
        const PushWave& wave = player->m_PushWave;
        // The wave lasts 10 frames and clears its sound flag, so its sound plays again.
        EXPECT_EQ(10, wave.nFrames);
        EXPECT_EQ(0, wave.bSoundPlayed);
        EXPECT_EQ(c.facing, wave.nDirection);
        EXPECT_EQ(c.facing, wave.pObject->m_pAnimation->m_nDirection);
        EXPECT_EQ(c.box.left, wave.rcBox.left);
        EXPECT_EQ(c.box.top, wave.rcBox.top);
        EXPECT_EQ(c.box.right, wave.rcBox.right);
        EXPECT_EQ(c.box.bottom, wave.rcBox.bottom);
    }
    player->m_PushWave.nFrames = 0;
    // With the guard timer at 0 the same buttons start no wave.
    player->m_nGuardTimer = 0;
    Control(0, 0, {kGuard, kStrongPunch});
    EXPECT_EQ(0, player->m_PushWave.nFrames);
}

TEST_F(PlayerControlTest, WeakAndStrongTogetherGiveStrength3AndTheWeakOperation) {
    player->m_bCanAct = 1;
    Control(0, 0, {kWeakPunch, kStrongPunch});
    EXPECT_EQ(3, player->m_nStrength);
    // Both punch buttons give strength 3. The log shows two command attempts before the weak
    // punch.
    EXPECT_EQ((std::vector<std::string>{"CommandPunch 0", "CommandPunch 0", "PunchWeak 0"}), Calls());
}

TEST_F(PlayerControlTest, StrengthKeepsItsValueWithNothingPushed) {
    player->m_nStrength = 2;
    Control(0, 0);
    EXPECT_EQ(2, player->m_nStrength);
    // Strength keeps its value while nothing is pushed. A weak button sets it to 1.
    Control(0, 0, {kWeakKick});
    EXPECT_EQ(1, player->m_nStrength);
    EXPECT_EQ((std::vector<std::string>{"KickWeak 0"}), Calls());
}

TEST_F(PlayerControlTest, ATakenCommandSpecialStopsTheButtons) {
    player->m_bSpecialWindow = 1;
    player->commandTakes = true;
    Control(0, 0, {kWeakPunch, kWeakKick});
    // A command special that takes stops the kick button from starting anything.
    EXPECT_EQ((std::vector<std::string>{"CommandPunch 0"}), Calls());
}

TEST_F(PlayerControlTest, TheSuperCancelNeedsAGaugeAbove100) {
    struct Case {
        int32_t gauge;
        int button;
        std::vector<std::string> calls;
    };
    // A gauge of exactly 100 falls back to the normal weak punch. 101 gives the super for either
    // button.
    for (const Case& c : {Case{100, kWeakPunch, {"PunchWeak 0"}}, Case{101, kWeakPunch, {"SuperPunch 0"}},
                          Case{101, kWeakKick, {"SuperKick 0"}}}) {
        SetFlags(*player, 0);
        player->m_bSuperWindow = 1;
        player->m_Status.nGauge = c.gauge;
        // Two forward quarter circles for a right-facing fighter. The ASSERT checks the history
        // before the gauge is tested.
        SetHistory(*player, {{0, 5}, {1, 3}, {2, 2}, {3, 5}, {4, 3}, {5, 2}});
        ASSERT_TRUE(HasDoubleQuarterCircleForward(player->m_pInputState, 1));
        Control(0, 0, {c.button});
        EXPECT_EQ(c.calls, Calls()) << c.gauge;
    }
}

TEST_F(PlayerControlTest, TheAirDriftMovesThreePixels) {
    player->m_bInAir = 1;
    player->m_bAirControl = 1;
    player->m_fX = 10.0f;
    // Each drift step moves the fighter three pixels. An x of 500 does not count as a direction.
    Control(-501, 0);
    EXPECT_EQ(7.0f, player->m_fX);
    Control(501, 0);
    EXPECT_EQ(10.0f, player->m_fX);
    Control(500, 0);
    EXPECT_EQ(10.0f, player->m_fX);
}

TEST_F(PlayerControlTest, TheGateLeavesAFighterWithoutControlAlone) {
    struct Case {
        int32_t id;
        BYTE input;
        BYTE stunned;
        int32_t hp;
    };
    // Each case removes one condition for control: id 0, player input, not stunned, and HP above
    // 0. Any one of them failing stops every walk and attack.
    for (const Case& c : {Case{1, 1, 0, 100}, Case{0, 0, 0, 100}, Case{0, 1, 1, 100}, Case{0, 1, 0, 0}}) {
        SetFlags(*player, 0);
        player->m_bCanWalk = 1;
        player->m_bCanAct = 1;
        player->m_nId = c.id;
        player->m_bPlayerInput = c.input;
        player->m_Status.bStunned = c.stunned;
        player->m_Status.nHp = c.hp;
        player->m_pAnimation->m_bChanged = 0;
        Control(600, 0, {kWeakPunch});
        EXPECT_EQ(-1, Requested(*player));
        EXPECT_EQ(std::vector<std::string>{}, Calls());
    }
    player->m_nId = 0;
}

}  // namespace
}  // namespace stage_test
