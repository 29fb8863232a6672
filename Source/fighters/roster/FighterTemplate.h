// What the seven further fighter classes share: their set-up constants, the body boxes by
// pose, the crouch query, the attack starters of the simple fighters and the frame-by-frame
// steps of their attacks, and the one class the four simple fighters (KURIBO, KUROFUKU,
// NOKONOKO, CONTAC) are made from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compat/win32.h"
#include "fighters/Character.h"
#include "fighters/FlagBlocks.h"
#include "fighters/HitFrame.h"
#include "fighters/roster/SharedFrames.h"
#include "fighters/roster/SimpleAi.h"

class CAnimationBase;

// ---- Set-up --------------------------------------------------------------------------------

// The per-class constants of Init (all classes run CCharacter::InitFighter with them).
extern const FighterSetup kNangiefSetup;
extern const FighterSetup kHonekawaSetup;
extern const FighterSetup kGodburiSetup;
extern const FighterSetup kKuriboSetup;
extern const FighterSetup kKurofukuSetup;
extern const FighterSetup kNokonokoSetup;
extern const FighterSetup kContacSetup;

// ---- Body boxes ----------------------------------------------------------------------------

// A body box for one pose class, in the cell's coordinates.
struct PoseBody {
    int32_t pose;
    RECT box;
};

// A body table: the boxes of the listed poses, and the box of every other pose (or, where
// `othersKeepBody` is set, no box for other poses: m_rcBody keeps what it holds).
struct PoseBodyTable {
    const PoseBody* boxes;
    size_t count;
    RECT otherPoses;
    bool othersKeepBody = false;
};

// Table A (HONEKAWA, KURIBO, CONTAC) and table B (KUROFUKU, NOKONOKO).
extern const PoseBodyTable kBodyTableA;
extern const PoseBodyTable kBodyTableB;

// m_rcBody from the pose of the main animation's current frame.
void SetBodyFromPose(CCharacter& fighter, const PoseBodyTable& table);

// The crouch query of every class that has one: pose 1 or 4.
bool IsRosterCrouchPose(const CCharacter& fighter);

// ---- Attacks -------------------------------------------------------------------------------

// Requests `frame` on the main animation.
void RequestFrame(CCharacter& fighter, int32_t frame);

// A button starter of the simple fighters: acts when the fighter is free or its own chain
// byte is set (and, for ground-only starters, while not airborne); it then requests the
// attack's first frame (or, airborne, its air frame where it has one) and applies the
// attack-start block.
struct AttackStarter {
    BYTE CCharacter::*chain;
    bool groundOnly;
    int32_t firstFrame;
    int32_t airFrame = 0;  // started instead while airborne (0: none)
};
void StartAttackFromButton(CCharacter& fighter, const AttackStarter& starter);

// What the behaviour does on every stage frame of one attack frame, in this order: the step
// along the facing, the one-shot sound and voice (0: none), the player's fighter freed, the
// hit frame (null: none), then the fighter freed whoever it is and its guard given back.
struct AttackFrameStep {
    int32_t frame;
    int32_t stepX;  // pixels times the facing
    int32_t sound;
    int32_t voice;
    bool freesPlayer;  // m_bFree set when the fighter is the player's (id 0)
    const HitFrameRecord* hit;
    bool frees = false;        // m_bFree set, player or enemy
    bool allowsGuard = false;  // m_bCanGuard set
};

// Runs the step of the current frame if the list has one.
void RunAttackFrameStep(CCharacter& fighter, const AttackFrameStep* steps, size_t count);

template <size_t N>
void RunAttackFrameStep(CCharacter& fighter, const AttackFrameStep (&steps)[N]) {
    RunAttackFrameStep(fighter, steps, N);
}

// ---- The simple fighters ---------------------------------------------------------------------

// What sets one simple fighter apart from the others: its set-up, sprite, shared-frame values,
// attack steps, body table, the attack every punch button and every kick button starts, and its
// near-band AI attacks.
struct SimpleFighterTraits {
    const FighterSetup* setup;
    CAnimationBase* (*makeSprite)();
    const SharedFrameValues* sharedValues;
    const AttackFrameStep* attackSteps;
    size_t attackStepCount;
    const PoseBodyTable* body;
    AttackStarter punch;
    AttackStarter kick;
    SimpleAiAttackMap nearAttacks;
};

// The class of every simple fighter: the shared frames, then the class's attack steps; the
// pose body boxes; the simple AI; no command moves; one starter for all three punch buttons
// and one for all three kick buttons.
class CSimpleFighter : public CCharacter {
public:
    explicit CSimpleFighter(const SimpleFighterTraits& traits) : m_traits(&traits) {}

    void Init(int32_t id) override;
    void Behave() override;
    void SetBodyRect() override;
    void Think(CCharacter* target) override;
    bool IsCrouchPose() override;
    bool CommandPunch() override;
    bool CommandKick() override;
    void PunchWeak() override;
    void PunchMiddle() override;
    void PunchStrong() override;
    void KickWeak() override;
    void KickMiddle() override;
    void KickStrong() override;

    void AiApproach();
    void AiMove();
    void AiAttack();

private:
    const SimpleFighterTraits* m_traits;
};
