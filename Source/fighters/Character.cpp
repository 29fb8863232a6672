/*
 * Builds and tears down the fighter base that every fighter class shares. The constructor zeroes
 * the fields, starts at level 1 with player input on, and makes the push wave's sprite.
 * InitFighter then adds the per-class parts: the sprites on the class's sheets, the shadow, the
 * name panel, the stick history and the status preset. The destructor frees what both made. Here
 * the sixteen virtual operations do nothing, and the five that return bool answer false.
 */
#include "fighters/Character.h"

#include "fighters/CharacterStatus.h"
#include "fighters/FlagBlocks.h"
#include "fighters/InputStateManager.h"
#include "framework/AnimationBase.h"
#include "platform/Application.h"

namespace {

// Sheet 1 or 2 of texture slot `slot`, or none while the table is not there.
VelmaronDll::CTexture* Sheet(int32_t slot, int sheet) {
    // A missing manager or an empty slot gives null instead of a read through null, so the sprite
    // is simply left without that sheet.
    if (g_pTextureManager == nullptr || g_pTextureManager->m_pTextures[slot] == nullptr) {
        return nullptr;
    }
    CDoubleTexture* pair = g_pTextureManager->m_pTextures[slot];
    // Any sheet number other than 2 picks the first texture; 0 or 3 both give m_Texture1.
    return sheet == 2 ? &pair->m_Texture2 : &pair->m_Texture1;
}

// A fighter sprite on its class's sheets; otherwise with the sprite constructor's defaults.
CAnimationBase* MakeFighterSprite(const FighterSetup& setup, CAnimationBase* (*makeSprite)()) {
    // The sprite comes from the class's own constructor, and only the sheets, cell size and scale
    // are overwritten. Without twoSheets, m_pTexture2 keeps the constructor's value.
    CAnimationBase* sprite = makeSprite();
    sprite->m_pTexture = Sheet(setup.textureSlot, 1);
    if (setup.twoSheets) {
        sprite->m_pTexture2 = Sheet(setup.textureSlot, 2);
    }
    sprite->m_nCellWidth = setup.cellWidth;
    sprite->m_nCellHeight = setup.cellHeight;
    sprite->m_fScaleX = 1.0f;
    sprite->m_fScaleY = 1.0f;
    return sprite;
}

// Plays `id` unless a frame change is pending or `played` says this frame already did.
void PlayOnce(const CAnimationBase* animation, BYTE& played, int32_t id) {
    // m_bChanged means a frame change is pending. `played` stops a repeat within the frame; it
    // stays 1 until something else clears it, because this function never does.
    if (animation->m_bChanged || played) {
        return;
    }
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, id, 0);
    played = 1;
}

}  // namespace

// clang-format off
BYTE CCharacter::* const CCharacter::kFlagBytes[kFlagByteCount] = {
    &CCharacter::m_bChainPunchWeak, &CCharacter::m_bChainPunchMiddle, &CCharacter::m_bChainPunchStrong,
    &CCharacter::m_bChainKickWeak,  &CCharacter::m_bChainKickMiddle,  &CCharacter::m_bChainKickStrong,
    &CCharacter::m_bSpecialWindow,  &CCharacter::m_bSuperWindow,      &CCharacter::m_bCanAct,
    &CCharacter::m_bCanGuard,       &CCharacter::m_bCanWalk,          &CCharacter::m_bCanDash,
    &CCharacter::m_bCanJump,        &CCharacter::m_bAirControl,       &CCharacter::m_bCanRoll,
    &CCharacter::m_bWalking,        &CCharacter::m_bCrouching,        &CCharacter::m_bGuardStand,
    &CCharacter::m_bGuardCrouch,    &CCharacter::m_bKnockedDown,      &CCharacter::m_bAttacking,
    &CCharacter::m_bNeutral,        &CCharacter::m_bLying,            &CCharacter::m_bInvincible,
    &CCharacter::m_bDead,
};
// clang-format on

// ---- CStunStar ---------------------------------------------------------------------------

CStunStar::CStunStar() : m_pStar(new CObject(24)), m_nOffsetX(0), m_nOffsetY(0) {}

// Copying is deleted, so only one star ever owns this object and it is deleted once.
CStunStar::~CStunStar() {
    delete m_pStar;
}

// ---- CCharacter ----------------------------------------------------------------------------

CCharacter::CCharacter()
    : m_bInAir(0),
      m_bVoicePlayed(0),
      m_bSoundPlayed(0),
      m_bAttackSet(0),
      m_bAttackHit(0),
      m_bAttackGuarded(0),
      m_bFreezeAll(0),
      m_bRemove(0),
      m_bPlayerInput(1),
      m_nId(0),
      m_nType(0),
      m_nTeam(0),
      m_nFootOffset(0),
      m_nTimer(0),
      m_nLastHitId(0),
      m_nStrength(0),
      m_nJumpSpeedX(0),
      m_nLevel(1),
      m_nAirJumpMax(0),
      m_nAirJumpCount(0),
      m_nExp(0),
      m_fVelY(0.0f),
      m_fJumpPower(0.0f),
      m_fVelX(0.0f),
      m_fX(0.0f),
      m_fY(0.0f),
      m_rcBody{0, 0, 0, 0},
      m_pAnimation(nullptr),
      m_pAnimation2(nullptr),
      m_bChainPunchWeak(0),
      m_bChainPunchMiddle(0),
      m_bChainPunchStrong(0),
      m_bChainKickWeak(0),
      m_bChainKickMiddle(0),
      m_bChainKickStrong(0),
      m_bSpecialWindow(0),
      m_bSuperWindow(0),
      m_bCanAct(0),
      m_bCanGuard(0),
      m_bCanWalk(0),
      m_bCanDash(0),
      m_bCanJump(0),
      m_bAirControl(0),
      m_bCanRoll(0),
      m_bWalking(0),
      m_bCrouching(0),
      m_bGuardStand(0),
      m_bGuardCrouch(0),
      m_bKnockedDown(0),
      m_bAttacking(0),
      m_bNeutral(0),
      m_bLying(0),
      m_bInvincible(0),
      m_bDead(0),
      m_Status(BaseCharacterStatus()),
      m_nComboHits(0),
      m_nLastDamage(0),
      m_nComboDamage(0),
      m_nMaxComboHits(0),
      m_pInputState(nullptr),
      m_pObjectA(nullptr),
      m_pShadow(nullptr),
      m_pObjectB(nullptr),
      m_Attack{},
      m_Effects(),
      m_pNamePanel(nullptr),
      m_StunStar(),
      m_nGuardTimer(0),
      m_PushWave() {
    // The wave's sprite is made here rather than in InitFighter and is freed with the other
    // objects in the destructor.
    m_PushWave.pObject = new CObject(110);
}

CCharacter::~CCharacter() {
    // Each pointer is either null or owned by this fighter. Deleting null does nothing, so a
    // fighter that never ran InitFighter can also be destroyed.
    delete m_pShadow;
    delete m_pObjectA;
    delete m_pObjectB;
    delete m_pInputState;  // its buffer first, then the history itself
    delete m_pAnimation;
    delete m_pAnimation2;
    delete m_pNamePanel;
    delete m_PushWave.pObject;
    // The members then free the dizzy star and the effects still listed.
}

// A class that does not override an operation gets these no-op bodies, and false from the ones
// that return bool.
void CCharacter::Init(int32_t) {}
void CCharacter::Behave() {}
void CCharacter::SetBodyRect() {}
void CCharacter::Think(CCharacter*) {}
bool CCharacter::IsCrouchPose() {
    return false;
}
bool CCharacter::CommandPunch() {
    return false;
}
bool CCharacter::CommandKick() {
    return false;
}
void CCharacter::PunchWeak() {}
void CCharacter::PunchMiddle() {}
void CCharacter::PunchStrong() {}
void CCharacter::KickWeak() {}
void CCharacter::KickMiddle() {}
void CCharacter::KickStrong() {}
bool CCharacter::SuperPunch() {
    return false;
}
bool CCharacter::SuperKick() {
    return false;
}
void CCharacter::CheckLevelUp() {}

// Sound and voice keep separate played bytes, so one of each can play in the same frame.
void CCharacter::PlaySoundOnce(int32_t id) {
    PlayOnce(m_pAnimation, m_bSoundPlayed, id);
}

void CCharacter::PlayVoiceOnce(int32_t id) {
    PlayOnce(m_pAnimation, m_bVoicePlayed, id);
}

RECT CCharacter::GetWorldBodyRect() const {
    // Integers and the float are summed exactly in double, then truncated toward zero.
    const double x = static_cast<double>(m_fX) - static_cast<double>(m_pAnimation->m_nCellWidth / 2);
    const double y = static_cast<double>(m_fY);
    RECT world;
    world.left = static_cast<LONG>(static_cast<double>(m_rcBody.left) + x);
    world.top = static_cast<LONG>(static_cast<double>(m_rcBody.top) + y);
    world.right = static_cast<LONG>(static_cast<double>(m_rcBody.right) + x);
    world.bottom = static_cast<LONG>(static_cast<double>(m_rcBody.bottom) + y);
    return world;
}

void CCharacter::ApplyFlagBlock(const FlagBlock& block) {
    // Every one of the 25 entries is checked. A kFlagKeep (-1) entry is skipped, so a block
    // changes only the bytes it lists. Any other value is written as its BYTE, so 1 writes 1.
    for (int i = 0; i < kFlagByteCount; ++i) {
        if (block.values[i] != kFlagKeep) {
            this->*kFlagBytes[i] = static_cast<BYTE>(block.values[i]);
        }
    }
}

void CCharacter::ApplyAttackStartBlock() {
    ApplyFlagBlock(kAttackStartBlock);
}

void CCharacter::InitFighter(int32_t id, const FighterSetup& setup, CAnimationBase* (*makeSprite)()) {
    m_nId = id;
    m_nType = setup.type;
    m_pAnimation = MakeFighterSprite(setup, makeSprite);
    if (setup.hasPortrait) {
        m_pAnimation2 = MakeFighterSprite(setup, makeSprite);
    }
    m_nFootOffset = setup.footOffset;
    m_pNamePanel = new CCharacterNamePanel(setup.type);
    // The facing can only be set once the sprite exists. The common frames use it as the sign of
    // movement.
    m_pAnimation->m_nDirection = 1;
    m_fY = 1600.0f;
    if (setup.hasSpareObjects) {
        m_pObjectA = new CObject(10);
        m_pObjectB = new CObject(10);
    }
    m_pShadow = new CObject(11);
    m_pShadow->m_pAnimation->m_dwAlpha = 0x7fffffffu;
    m_nLastHitId = -1;
    // This replaces the base status the constructor set. A type without a preset row keeps the
    // base values.
    m_Status = GetCharacterStatus(setup.type);
    m_pInputState = new CInputStateManager();
    m_fX = setup.x;
    // Without setsMovement, the star offsets, jump speed and air jumps stay at the constructors'
    // 0.
    if (setup.setsMovement) {
        m_StunStar.m_nOffsetX = setup.starOffsetX;
        m_StunStar.m_nOffsetY = setup.starOffsetY;
        m_nJumpSpeedX = setup.jumpSpeedX;
        m_nAirJumpMax = setup.airJumpMax;
    }
}
