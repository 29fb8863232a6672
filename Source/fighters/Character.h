// The fighter base: everything the stage and every fighter class share. The stage passes,
// attack resolution, items, the HUD and the fighter classes read and write the fields
// directly; the sixteen virtual operations give each class its own set-up, behaviour,
// body box, AI, attacks, supers and level-up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compat/win32.h"
#include "stage/AttackEffect.h"

class CAnimationBase;
class CObject;
class CCharacterNamePanel;
class CInputStateManager;

// Vitality, stun, special gauge, attack and defence. GetCharacterStatus fills it and Init
// copies it whole into the fighter.
struct CharacterStatus {
    int32_t nMaxHp;    // never above 1024
    int32_t nHp;       // 0: defeated
    int32_t nStunMax;  // a fighter whose stun reaches it is stunned
    float fStun;
    BYTE bStunned;
    BYTE bStarShown;  // the stun sequence has been entered once
    int32_t nGaugeMax;
    int32_t nGauge;
    int32_t nGaugeUnit;  // gauge per stock
    int32_t nAttack;     // 100 = x1.0
    int32_t nDefence;
    int32_t nIdleFrames;  // frames since the last hit taken; drives the stun decay
};

// The attack record a hit frame fills and attack resolution reads.
struct AttackInfo {
    RECT rcAttack;  // world coordinates
    BYTE bActive;
    int32_t nDirection;  // the attacker's facing when the record was written
    int32_t nReaction;   // the victim's reaction type
    int32_t nGuardRule;  // 0 any guard, 1 crouching guard only, 2 standing guard only
    int32_t nSound;      // hit sound
    float fLaunchSpeedX;
    float fLaunchPower;
    float fKnockBack;
    int32_t nSpark;       // first frame of the hit spark
    int32_t nDamageBase;  // divided by the combo's hit count
    int32_t nDamageScaled;
    int32_t nDamageBonus;  // added unchanged
    BYTE bChip;            // chip damage through a guard
    int32_t nStun;
    int32_t nGauge;  // gained by the attacker
    BYTE bSuper;     // written by the hit frames of the additional fighters (1 in supers)
    RECT rcSpark;    // where the spark is placed, world coordinates
};

// The guard cancel's push wave. The fighter makes and frees its sprite.
struct PushWave {
    RECT rcBox{0, 0, 0, 0};  // the area that is pushed, world coordinates
    int32_t nDirection = 1;
    CObject* pObject = nullptr;  // kind 110
    BYTE bSoundPlayed = 0;
    int32_t nFrames = 0;
};

// The dizzy star shown while the fighter is stunned.
class CStunStar {
public:
    CStunStar();   // makes the star: a CObject of kind 24
    ~CStunStar();  // deletes it with its sprite
    CStunStar(const CStunStar&) = delete;
    CStunStar& operator=(const CStunStar&) = delete;

    CObject* m_pStar;
    int32_t m_nOffsetX;
    int32_t m_nOffsetY;
};

// A flag block: what one named combination writes into the flag bytes m_bChainPunchWeak
// .. m_bDead, one value per byte in declared order. Bytes marked kFlagKeep are left alone.
constexpr int kFlagByteCount = 25;
constexpr int8_t kFlagKeep = -1;
struct FlagBlock {
    int8_t values[kFlagByteCount];
};

// The per-class constants of the set-up that every fighter class's Init shares.
struct FighterSetup {
    int32_t type;
    int32_t textureSlot;
    bool twoSheets;
    int32_t cellWidth;
    int32_t cellHeight;
    bool hasPortrait;      // a second animation for the status panel
    bool hasSpareObjects;  // two further objects of kind 10
    int32_t footOffset;
    float x;            // placeholder; the creator places the fighter
    bool setsMovement;  // star offsets, jump speed and air jumps are written
    int32_t starOffsetX;
    int32_t starOffsetY;
    int32_t jumpSpeedX;
    int32_t airJumpMax;
};

class CCharacter {
public:
    CCharacter();
    // The stage deletes fighters through CCharacter pointers.
    virtual ~CCharacter();
    CCharacter(const CCharacter&) = delete;
    CCharacter& operator=(const CCharacter&) = delete;

    // The sixteen operations, in slot order. The bodies here do nothing; the three queries
    // answer false.
    virtual void Init(int32_t id);
    virtual void Behave();
    virtual void SetBodyRect();
    virtual void Think(CCharacter* target);
    virtual bool IsCrouchPose();
    virtual bool CommandPunch();
    virtual bool CommandKick();
    virtual void PunchWeak();
    virtual void PunchMiddle();
    virtual void PunchStrong();
    virtual void KickWeak();
    virtual void KickMiddle();
    virtual void KickStrong();
    virtual bool SuperPunch();
    virtual bool SuperKick();
    virtual void CheckLevelUp();

    // An effect sound (ids 0-27) or a voice (ids 100-131), each heard at most once per
    // animation frame and never while a frame change is pending.
    void PlaySoundOnce(int32_t id);
    void PlayVoiceOnce(int32_t id);

    // The body box in world coordinates: the cell box moved to (x - half the cell width, y),
    // each side truncated toward zero.
    RECT GetWorldBodyRect() const;

    // Writes a flag block into the flag bytes.
    void ApplyFlagBlock(const FlagBlock& block);
    // The attack-start block of every move start: all flags from the chain windows to
    // m_bLying off, m_bAttacking on; m_bInvincible and m_bDead untouched.
    void ApplyAttackStartBlock();

    BYTE m_bInAir;
    BYTE m_bVoicePlayed;
    BYTE m_bSoundPlayed;
    BYTE m_bAttackSet;
    BYTE m_bAttackHit;
    BYTE m_bAttackGuarded;
    BYTE m_bFreezeAll;
    BYTE m_bRemove;
    BYTE m_bPlayerInput;
    int32_t m_nId;
    int32_t m_nType;
    int32_t m_nTeam;
    int32_t m_nFootOffset;
    int32_t m_nTimer;
    int32_t m_nLastHitId;
    int32_t m_nStrength;
    int32_t m_nJumpSpeedX;
    int32_t m_nLevel;
    int32_t m_nAirJumpMax;
    int32_t m_nAirJumpCount;
    int32_t m_nExp;
    float m_fVelY;
    float m_fJumpPower;
    float m_fVelX;
    float m_fX;
    float m_fY;
    RECT m_rcBody;
    CAnimationBase* m_pAnimation;
    CAnimationBase* m_pAnimation2;
    // The flag bytes; the flag blocks are rows over this run, m_bChainPunchWeak to m_bDead.
    BYTE m_bChainPunchWeak;
    BYTE m_bChainPunchMiddle;
    BYTE m_bChainPunchStrong;
    BYTE m_bChainKickWeak;
    BYTE m_bChainKickMiddle;
    BYTE m_bChainKickStrong;
    BYTE m_bSpecialWindow;
    BYTE m_bSuperWindow;
    BYTE m_bCanAct;
    BYTE m_bCanGuard;
    BYTE m_bCanWalk;
    BYTE m_bCanDash;
    BYTE m_bCanJump;
    BYTE m_bAirControl;
    BYTE m_bCanRoll;
    BYTE m_bWalking;
    BYTE m_bCrouching;
    BYTE m_bGuardStand;
    BYTE m_bGuardCrouch;
    BYTE m_bKnockedDown;
    BYTE m_bAttacking;
    BYTE m_bNeutral;
    BYTE m_bLying;
    BYTE m_bInvincible;
    BYTE m_bDead;
    CharacterStatus m_Status;
    int32_t m_nComboHits;
    int32_t m_nLastDamage;
    int32_t m_nComboDamage;
    int32_t m_nMaxComboHits;
    CInputStateManager* m_pInputState;
    CObject* m_pObjectA;  // kind 10; made by the additional fighters, read by nobody
    CObject* m_pShadow;
    CObject* m_pObjectB;  // kind 10, like m_pObjectA
    AttackInfo m_Attack;
    CAttackEffectManager m_Effects;
    CCharacterNamePanel* m_pNamePanel;
    CStunStar m_StunStar;
    int32_t m_nGuardTimer;
    PushWave m_PushWave;

    // The flag bytes m_bChainPunchWeak .. m_bDead in declared order.
    static BYTE CCharacter::*const kFlagBytes[kFlagByteCount];

protected:
    // The set-up every class's Init shares, in its order: id and type, the animations (made
    // by `makeSprite` and put on the class's sheets), the foot offset, the name label, facing
    // and placeholder y, the spare objects, the shadow, no last hit, the status preset, the
    // stick history, the placeholder x, the star offsets, jump speed and air jumps.
    void InitFighter(int32_t id, const FighterSetup& setup, CAnimationBase* (*makeSprite)());
};
