/*
 * Turns the player's stick and buttons into movement and moves once per stage frame.
 * RecordStickHistory samples the stick of the fighter with id 0, reduces it to one of nine
 * direction codes and stores it as the newest entry of that fighter's history. The fresh-up,
 * down-then-up, double-tap and circle checks read that history. ControlPlayer reads the stick
 * again and runs the walk, jump, crouch, guard, strength and attack steps in that order, each
 * asking for a move through Request. The guard cancel fills the fighter's push wave, which
 * ApplyPushWaves and the drawing pass then use.
 */
#include "stage/PlayerControl.h"

#include "fighters/Character.h"
#include "fighters/FlagBlocks.h"
#include "fighters/InputStateManager.h"
#include "framework/AnimationBase.h"
#include "framework/InputManager.h"
#include "platform/Application.h"
#include "stage/StageManager.h"

namespace {

// A stick axis counts as pushed only strictly beyond ±500; 500 itself is still centre.
constexpr int32_t kStickThreshold = 500;

// Logical actions.
constexpr int32_t kKickWeak = 0;
constexpr int32_t kKickMiddle = 1;
constexpr int32_t kKickStrong = 2;
constexpr int32_t kPunchWeak = 3;
constexpr int32_t kPunchMiddle = 4;
constexpr int32_t kPunchStrong = 5;
constexpr int32_t kGuardAction = 9;
// IsGuardHeld checks button indices 0 to 9 in the button map.
constexpr int kButtons = 10;

// Frames the controls request.
constexpr int32_t kStandFrame = 0;
constexpr int32_t kJumpFrame = 40;
constexpr int32_t kHighJumpFrame = 60;
constexpr int32_t kCrouchFrame = 120;
constexpr int32_t kWalkFrame = 140;
constexpr int32_t kDashFrame = 160;
constexpr int32_t kBackDashFrame = 180;
constexpr int32_t kStandGuardFrame = 100;
constexpr int32_t kCrouchGuardFrame = 200;
constexpr int32_t kRollFrame = 260;

// Only this kind fires a super, and only with enough gauge; the other three motions are read and
// then refused.
constexpr int32_t kSuperKind = 3;  // the double quarter circle
// The gauge must be strictly above this: 100 is refused and 101 fires.
constexpr int32_t kSuperGauge = 100;
constexpr float kAirDrift = 3.0f;

// The guard cancel's push wave: 300 wide, 200 high, ahead of the fighter, for 10 frames.
constexpr int32_t kPushWaveWidth = 300;
constexpr int32_t kPushWaveHeight = 200;
constexpr int32_t kPushWaveFrames = 10;

// The direction code of each pair of bands: [y band][x band], bands left/up, centre,
// right/down.
constexpr int32_t kDirectionCodes[3][3] = {
    {kStickUpLeft, kStickUp, kStickUpRight},
    {kStickLeft, kStickNeutral, kStickRight},
    {kStickDownLeft, kStickDown, kStickDownRight},
};

// Gives band 0 below -500, band 2 above 500 and band 1 otherwise. For example, -600 gives 0, 500
// gives 1 and 501 gives 2.
int Band(float value) {
    if (value < -static_cast<float>(kStickThreshold)) return 0;
    if (value > static_cast<float>(kStickThreshold)) return 2;
    return 1;
}

bool IsUp(int32_t code) {
    return code == kStickUpLeft || code == kStickUp || code == kStickUpRight;
}

bool IsDown(int32_t code) {
    return code == kStickDownLeft || code == kStickDown || code == kStickDownRight;
}

// Among entries 10..0, an entry that `first` accepts followed by a newer up entry.
template <typename First>
bool HasThenUp(const CInputStateManager* history, First first) {
    // Scans from the oldest entry toward entry 1 and tries only the oldest accepted entry. This
    // loses nothing, because the newer range of that entry holds the range of every later match.
    // Entry 0 can only serve as the newer up. Example: entries[10] neutral and entries[4] up gives
    // true.
    constexpr int kOldest = 10;
    const int32_t* entries = history->m_pHistory;
    for (int i = kOldest; i >= 1; --i) {
        if (!first(entries[i])) continue;
        for (int j = i - 1; j >= 0; --j) {
            if (IsUp(entries[j])) return true;
        }
        return false;
    }
    return false;
}

bool Pushed(int32_t action) {
    return g_pInputManager->IsPushed(action);
}

bool AnyAttackPushed() {
    return Pushed(kPunchWeak) || Pushed(kPunchMiddle) || Pushed(kPunchStrong) || Pushed(kKickWeak) ||
           Pushed(kKickMiddle) || Pushed(kKickStrong);
}

bool Beyond(int32_t value) {
    return value < -kStickThreshold || value > kStickThreshold;
}

// Every control request goes through here: the animation jumps to the frame, then the block is
// applied to the fighter.
void Request(CCharacter* fighter, int32_t frame, const FlagBlock& block) {
    fighter->m_pAnimation->GotoFrame(frame);
    fighter->ApplyFlagBlock(block);
}

// Handles three cases. A walking fighter stops only when x is exactly 0, so a small tilt inside
// the threshold keeps it walking. A fighter free to walk turns to the stick side and walks, or
// dashes on a double tap that way. Otherwise, with only dashing allowed, it keeps its facing and
// dashes forward or back on a double tap.
void ControlWalk(CCharacter* fighter, int32_t x) {
    const CInputStateManager* history = fighter->m_pInputState;
    if (fighter->m_bWalking) {
        if (x == 0) Request(fighter, kStandFrame, kNeutralBlock);
    } else if (fighter->m_bCanWalk && Beyond(x)) {
        // Left of -500 faces -1; Beyond has already passed, so anything else here is right, 1.
        const int32_t facing = (x < -kStickThreshold) ? -1 : 1;
        fighter->m_pAnimation->m_nDirection = facing;
        const int32_t frame = HasDoubleTapForward(history, facing) ? kDashFrame : kWalkFrame;
        Request(fighter, frame, kWalkStartBlock);
    } else if (fighter->m_bCanDash && Beyond(x)) {
        const int32_t facing = fighter->m_pAnimation->m_nDirection;
        if (HasDoubleTapForward(history, facing)) {
            Request(fighter, kDashFrame, kWalkStartBlock);
        } else if (HasDoubleTapForward(history, -facing)) {
            Request(fighter, kBackDashFrame, kBackDashBlock);
        }
    }
}

// Weak, middle and strong are tested in that order, so the strongest pushed button wins. With
// nothing pushed, the strength stays as it was.
void SetStrength(CCharacter* fighter) {
    if (Pushed(kPunchWeak) || Pushed(kKickWeak)) fighter->m_nStrength = 1;
    if (Pushed(kPunchMiddle) || Pushed(kKickMiddle)) fighter->m_nStrength = 2;
    if (Pushed(kPunchStrong) || Pushed(kKickStrong)) fighter->m_nStrength = 3;
}

// The guard cancel: a push wave ahead of the fighter from the top of its cell.
void StartPushWave(CCharacter* fighter) {
    const int32_t facing = fighter->m_pAnimation->m_nDirection;
    const float x = fighter->m_fX;
    const float y = fighter->m_fY;
    PushWave& wave = fighter->m_PushWave;
    // Facing 1 puts the box from x to x+300, and any other facing puts it from x-300 to x.
    // Example: facing 1 at (100, 50) gives left 100, right 400, top 50, bottom 250.
    if (facing == 1) {
        wave.rcBox.left = static_cast<LONG>(x);
        wave.rcBox.right = static_cast<LONG>(x + static_cast<float>(kPushWaveWidth));
    } else {
        wave.rcBox.left = static_cast<LONG>(x - static_cast<float>(kPushWaveWidth));
        wave.rcBox.right = static_cast<LONG>(x);
    }
    wave.rcBox.top = static_cast<LONG>(y);
    wave.rcBox.bottom = static_cast<LONG>(y + static_cast<float>(kPushWaveHeight));
    wave.nFrames = kPushWaveFrames;
    // Cleared so that ApplyPushWaves plays the push sound once for this wave.
    wave.bSoundPlayed = 0;
    wave.nDirection = facing;
    if (wave.pObject != nullptr) wave.pObject->m_pAnimation->m_nDirection = facing;
}

}  // namespace

// The y band picks the row, so negative y is up. Example: (800, -700) gives row 0, column 2, which
// is up-right.
int32_t StickDirection(float x, float y) {
    return kDirectionCodes[Band(y)][Band(x)];
}

// Copies from the oldest end down, so each value moves before it is overwritten; the caller writes
// the new entry 0.
void ShiftStickHistory(CInputStateManager* history) {
    int32_t* entries = history->m_pHistory;
    for (int i = kStickHistoryLength - 1; i >= 1; --i) {
        entries[i] = entries[i - 1];
    }
}

// A neutral before the up means a new upward push, not a held one.
bool HasFreshUp(const CInputStateManager* history) {
    return HasThenUp(history, [](int32_t code) { return code == kStickNeutral; });
}

bool HasDownThenUp(const CInputStateManager* history) {
    return HasThenUp(history, IsDown);
}

// Reads the raw key state of every button whose mapped action is the guard action.
bool IsGuardHeld(const CInputManager* map) {
    for (int b = 0; b < kButtons; ++b) {
        if (map->m_pMap[b] == kGuardAction && VELMARON(InputIsKeyDirect)(g_pInput->m_Handle, b, 0))
            return true;
    }
    return false;
}

// Only the fighter with id 0 is sampled. The shift must come before the write; otherwise the new
// code would be moved into entry 1 and entry 0 would keep the old one.
void CStageManager::RecordStickHistory() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        if (fighter->m_nId != 0) continue;
        const int x = VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, fighter->m_nId);
        const int y = VELMARON(InputGetYPosDirect)(g_pInput->m_Handle, fighter->m_nId);
        const int32_t code = StickDirection(static_cast<float>(x), static_cast<float>(y));
        ShiftStickHistory(fighter->m_pInputState);
        fighter->m_pInputState->m_pHistory[0] = code;
    }
}

// After the guard clause, every step shares the stick values read once here.
void ControlPlayer(CCharacter* fighter) {
    if (fighter->m_nId != 0 || !fighter->m_bPlayerInput || fighter->m_Status.bStunned != 0 ||
        fighter->m_Status.nHp == 0) {
        return;
    }
    const int32_t x = VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, fighter->m_nId);
    const int32_t y = VELMARON(InputGetYPosDirect)(g_pInput->m_Handle, fighter->m_nId);
    ControlWalk(fighter, x);
    PlayerJump(fighter, x, y);
    PlayerCrouch(fighter, x, y);
    PlayerGuard(fighter, x, y);
    SetStrength(fighter);
    PlayerAttack(fighter);
    // Drift runs last and moves the position itself by 3 pixels a frame, not the velocity.
    if (fighter->m_bInAir && fighter->m_bAirControl) {
        if (x < -kStickThreshold) fighter->m_fX -= kAirDrift;
        if (x > kStickThreshold) fighter->m_fX += kAirDrift;
    }
}

void PlayerJump(CCharacter* fighter, int32_t x, int32_t y) {
    if (!fighter->m_bCanJump || y > -kStickThreshold) return;
    const CInputStateManager* history = fighter->m_pInputState;
    // In the air, a jump needs a fresh up and an unused air jump; on the ground, a held up is
    // enough.
    if (fighter->m_bInAir && !(HasFreshUp(history) && fighter->m_nAirJumpCount < fighter->m_nAirJumpMax))
        return;
    const int32_t frame = HasDownThenUp(history) ? kHighJumpFrame : kJumpFrame;
    int32_t v = 0;
    if (x < -kStickThreshold) v = -fighter->m_nJumpSpeedX;
    if (x > kStickThreshold) v = fighter->m_nJumpSpeedX;
    // An air jump replaces the horizontal velocity with half the jump speed, using integer
    // division, so a speed of 7 gives 3 or -3. A ground jump adds the full speed to the current
    // velocity.
    if (fighter->m_bInAir) {
        fighter->m_nAirJumpCount += 1;
        fighter->m_fVelX = static_cast<float>(v / 2);
    } else {
        fighter->m_fVelX += static_cast<float>(v);
    }
    Request(fighter, frame, kJumpStartBlock);
}

// Standing up needs y exactly 0. Crouching is gated by the guard permission, not by a crouch flag.
void PlayerCrouch(CCharacter* fighter, int32_t, int32_t y) {
    if (fighter->m_bInAir) return;
    if (fighter->m_bCrouching) {
        if (y == 0) Request(fighter, kStandFrame, kNeutralBlock);
    } else if (fighter->m_bCanGuard && y > kStickThreshold) {
        Request(fighter, kCrouchFrame, kCrouchBlock);
    }
}

void PlayerGuard(CCharacter* fighter, int32_t, int32_t y) {
    // Runs before the air return, so releasing guard ends a guard stand in the air too, using the
    // air neutral block.
    if (fighter->m_bGuardStand && !IsGuardHeld(g_pInputManager)) {
        Request(fighter, kStandFrame, fighter->m_bInAir ? kNeutralAirBlock : kNeutralBlock);
    }
    if (fighter->m_bInAir) return;
    // Roll and guard are both tested, so with both permissions the guard request follows the roll
    // request in the same call. The roll also clears the combo counters.
    if (fighter->m_bCanRoll && IsGuardHeld(g_pInputManager)) {
        Request(fighter, kRollFrame, kRollBlock);
        fighter->m_nComboHits = 0;
        fighter->m_nLastDamage = 0;
        fighter->m_nComboDamage = 0;
    }
    if (fighter->m_bCanGuard && IsGuardHeld(g_pInputManager)) {
        if (y > kStickThreshold) {
            Request(fighter, kCrouchGuardFrame, kCrouchGuardBlock);
        } else {
            Request(fighter, kStandGuardFrame, kStandGuardBlock);
        }
        // The guard cancel: an attack press while the guard timer is running starts the push wave.
        if (fighter->m_nGuardTimer > 0 && AnyAttackPushed()) StartPushWave(fighter);
    }
}

void PlayerAttack(CCharacter* fighter) {
    // Holding guard blocks every attack. The order is super, then command specials, then one plain
    // normal, with punches before kicks and weak before strong.
    if (IsGuardHeld(g_pInputManager)) return;
    if (PlayerSpecialMove(fighter)) return;
    if (PlayerIdleAttack(fighter)) return;
    if (Pushed(kPunchWeak)) {
        fighter->PunchWeak();
    } else if (Pushed(kPunchMiddle)) {
        fighter->PunchMiddle();
    } else if (Pushed(kPunchStrong)) {
        fighter->PunchStrong();
    } else if (Pushed(kKickWeak)) {
        fighter->KickWeak();
    } else if (Pushed(kKickMiddle)) {
        fighter->KickMiddle();
    } else if (Pushed(kKickStrong)) {
        fighter->KickStrong();
    }
}

bool PlayerSpecialMove(CCharacter* fighter) {
    if (!fighter->m_bSuperWindow) return false;
    const bool punch = Pushed(kPunchWeak) || Pushed(kPunchMiddle) || Pushed(kPunchStrong);
    const bool kick = Pushed(kKickWeak) || Pushed(kKickMiddle) || Pushed(kKickStrong);
    if (!punch && !kick) return false;
    const CInputStateManager* history = fighter->m_pInputState;
    const int32_t facing = fighter->m_pAnimation->m_nDirection;
    int32_t kind = 0;
    // Each later motion overrides an earlier match, so a history that also matches the back
    // quarter circle gives 4 and is refused.
    if (HasQuarterCircleForward(history, facing)) kind = 1;
    if (HasForwardDownDownForward(history, facing)) kind = 2;
    if (HasDoubleQuarterCircleForward(history, facing)) kind = 3;
    if (HasQuarterCircleBack(history, facing)) kind = 4;
    if (kind != kSuperKind || fighter->m_Status.nGauge <= kSuperGauge) return false;
    // A punch wins when a punch and a kick are pushed together.
    if (punch) {
        fighter->SuperPunch();
    } else {
        fighter->SuperKick();
    }
    return true;
}

bool PlayerIdleAttack(CCharacter* fighter) {
    // Open in free frames or the special window. Each pushed button tries its command in turn, so
    // two pushed punches can call CommandPunch twice; the first true takes the press.
    if (!fighter->m_bCanAct && !fighter->m_bSpecialWindow) return false;
    for (int32_t action : {kPunchWeak, kPunchMiddle, kPunchStrong}) {
        if (Pushed(action) && fighter->CommandPunch()) return true;
    }
    for (int32_t action : {kKickWeak, kKickMiddle, kKickStrong}) {
        if (Pushed(action) && fighter->CommandKick()) return true;
    }
    return false;
}
