/*
 * Runs the frames below 1000 that the full fighters share, one stage frame per call, keyed on the
 * sprite's current frame. BehaveCommon does nothing while a frame change is pending and leaves
 * frames 1000 and up to the caller. Otherwise it passes the frame to BehaveSharedLowFrame, which
 * the further fighters also use, and only then handles the back dash, shiver, stun star and the
 * two deaths itself. Steps move the fighter, write flag blocks and request the next frame with
 * GotoFrame. Some frames set m_nTimer and a later frame counts it down.
 */
#include "fighters/CommonBehaviour.h"

#include "fighters/Character.h"
#include "fighters/FlagBlocks.h"
#include "framework/AnimationBase.h"

const CommonFrameConstants kFullFighterConstants{
    9.0f,          // small jump
    21.0f,         // high jump
    2.5f,          // walk
    7,             // dash
    {8, 7, 6, 5},  // back dash
    111,           // death cry
};

namespace {

constexpr DWORD kHalfTransparent = 0x7f000000u;
constexpr DWORD kOpaque = 0xff000000u;

void ClearComboCounters(CCharacter& c) {
    c.m_nComboHits = 0;
    c.m_nLastDamage = 0;
    c.m_nComboDamage = 0;
}

void Request(CCharacter& c, int32_t frame) {
    c.m_pAnimation->GotoFrame(frame);
}

// Frame 0: death, the two stages of the stun, or neutral.
void Standing(CCharacter& c) {
    CharacterStatus& status = c.m_Status;
    // Death is checked before the stun, so a stunned fighter with 0 vitality still goes to 700.
    if (status.nHp == 0) {
        Request(c, 700);
        return;
    }
    if (status.bStunned) {
        if (status.bStarShown) {
            // The stun frame has run: the stun ends here, neutral follows next frame.
            status.bStarShown = 0;
            status.fStun = 0.0f;
            status.bStunned = 0;
            return;
        }
        // On the first visit the stun is entered and frame 740 is requested. When frame 0 comes
        // back with bStarShown set, the stun is cleared instead.
        ApplyStunEntryBlock(c);
        status.bStarShown = 1;
        c.PlaySoundOnce(14);
        Request(c, 740);
        return;
    }
    ApplyNeutralBlock(c);
}

// Frames 41 and 61: off the floor with the jump's impulse.
void TakeOff(CCharacter& c, float power) {
    c.m_fY -= 1.0f;
    // The velocity restarts at 0 and the impulse is stored in m_fJumpPower; RiseUntilFalling
    // compares the two on later frames.
    c.m_fJumpPower = power;
    c.m_fVelY = 0.0f;
}

// Frames 43, 63 and 562: once the fighter falls, on to `frame`.
void RiseUntilFalling(CCharacter& c, int32_t frame) {
    // With a power of 9.0, the fall frame is requested once m_fVelY passes 9.0. Up to then the
    // same frame keeps running.
    if (c.m_fVelY > c.m_fJumpPower) {
        Request(c, frame);
    }
}

}  // namespace

void CountDownTo(CCharacter& c, int32_t frame) {
    // Frame 640 sets the timer to 30, and the 30th call here brings it to 0 and requests 644. A
    // timer already at 0 or below requests the frame on the first call.
    c.m_nTimer -= 1;
    if (c.m_nTimer < 1) {
        Request(c, frame);
    }
}

void MarkDying(CCharacter& c) {
    c.m_bInvincible = 1;
    c.m_bDead = 1;
}

void ShowStunStar(CCharacter& c) {
    CObject* star = c.m_StunStar.m_pStar;
    // The fighter's position is truncated before the offset is added: x 100.7 with offset -5 puts
    // the star at 95.0.
    star->m_fX = static_cast<float>(static_cast<int32_t>(c.m_fX) + c.m_StunStar.m_nOffsetX);
    star->m_fY = static_cast<float>(static_cast<int32_t>(c.m_fY) + c.m_StunStar.m_nOffsetY);
    star->m_pAnimation->Update();
    star->Draw();
}

void ApplyNeutralFlags(CCharacter& fighter) {
    fighter.ApplyFlagBlock(kNeutralBlock);
}

void ApplyNeutralBlock(CCharacter& fighter) {
    ApplyNeutralFlags(fighter);
    ClearComboCounters(fighter);
}

void ApplyStunEntryBlock(CCharacter& fighter) {
    fighter.ApplyFlagBlock(kStunEntryBlock);
}

void ApplyFallBlock(CCharacter& fighter) {
    fighter.ApplyFlagBlock(kFallBlock);
    // While stunned, the fall keeps the combo counters.
    if (!fighter.m_Status.bStunned) {
        ClearComboCounters(fighter);
    }
}

void ApplyJumpRiseBlock(CCharacter& fighter) {
    fighter.ApplyFlagBlock(kJumpRiseBlock);
}

bool BehaveSharedLowFrame(CCharacter& c, int32_t frame, const SharedLowFrameValues& v) {
    // The facing is used as a sign: with facing -1, frames 140-143 subtract 2.5 from x each frame
    // under kFullFighterConstants.
    const int32_t f = c.m_pAnimation->m_nDirection;
    const bool noVitality = c.m_Status.nHp == 0;

    switch (frame) {
        case 0:
            Standing(c);
            return true;
        case 41:
            TakeOff(c, v.smallJumpPower);
            return true;
        case 61:
            TakeOff(c, v.highJumpPower);
            return true;
        case 42:
        case 62:
            ApplyJumpRiseBlock(c);
            RiseUntilFalling(c, 80);
            return true;
        case 43:
        case 63:
            RiseUntilFalling(c, 80);
            return true;
        case 80:
            ApplyFallBlock(c);
            // A fighter with no vitality does not land normally; it goes to 560.
            if (noVitality) {
                Request(c, 560);
            }
            return true;
        case 140:
        case 141:
        case 142:
        case 143:
            c.m_fX += static_cast<float>(f) * v.walkSpeed;
            return true;
        case 160:
        case 161:
        case 162:
        case 163:
            c.m_fVelX = static_cast<float>(f * v.dashSpeed);
            return true;
        case 263:
            c.m_bCanGuard = 1;
            return true;
        case 562:
            RiseUntilFalling(c, 580);
            return true;
        case 600:
            c.m_bLying = 1;
            if (noVitality) {
                Request(c, 720);
            }
            return true;
        case 601:
            c.m_bCanRoll = 1;
            return true;
        case 620:
            if (noVitality) {
                Request(c, 720);
            }
            return true;
        case 622:
            c.m_bInvincible = 1;
            return true;
        case 624:
            c.m_bInvincible = 0;
            // A fighter that is still stunned keeps its current flags when getting up, instead of
            // taking the neutral block.
            if (!c.m_Status.bStunned) {
                ApplyNeutralBlock(c);
            }
            return true;
        case 700:
            MarkDying(c);
            return true;
        default:
            return false;
    }
}

bool BehaveCommon(CCharacter& c, const CommonFrameConstants& k) {
    CAnimationBase* animation = c.m_pAnimation;
    // While a frame change is pending the caller is told the frame is done, so no step runs at
    // all.
    if (animation->m_bChanged) {
        return true;
    }
    const int32_t frame = animation->m_nFrame;
    if (frame >= 1000) {
        return false;
    }
    // Shared frames return here, so a matching case in the switch below would never run.
    if (BehaveSharedLowFrame(c, frame, {k.smallJumpPower, k.highJumpPower, k.walkSpeed, k.dashSpeed})) {
        return true;
    }
    const int32_t f = animation->m_nDirection;
    const bool noVitality = c.m_Status.nHp == 0;

    switch (frame) {
        case 180:
        case 181:
        case 182:
        case 183:
            // The speed is indexed by the frame's offset from 180: frame 182 reads 6, and facing 1
            // gives m_fVelX -6, moving away from the facing.
            c.m_fVelX = static_cast<float>(-f * k.backDashSpeed[frame - 180]);
            break;
        case 640:
            c.m_nTimer = 30;
            break;
        case 642:
            // Frames 642 and 643 move by +2 and then -2 times the facing, so the shiver leaves x
            // where it was. Frame 643 also counts the timer.
            c.m_fX += static_cast<float>(f * 2);
            break;
        case 643:
            c.m_fX -= static_cast<float>(f * 2);
            CountDownTo(c, 644);
            break;
        case 644:
            // Only a fighter left without vitality after the shiver goes on to the second death at
            // 760. Otherwise the frame does nothing here.
            if (noVitality) {
                Request(c, 760);
            }
            break;
        case 720:
            MarkDying(c);
            c.PlaySoundOnce(11);
            // Sets the 30 frames that frame 722 counts down to 723.
            c.m_nTimer = 30;
            break;
        case 721:
        case 763:
            animation->m_dwAlpha = kHalfTransparent;
            break;
        case 722:
            animation->m_dwAlpha = kOpaque;
            CountDownTo(c, 723);
            break;
        case 723:
        case 765:
            // Raises m_bRemove; this file never clears it.
            c.m_bRemove = 1;
            break;
        case 740:
            ShowStunStar(c);
            break;
        case 760:
            c.PlaySoundOnce(15);
            MarkDying(c);
            break;
        case 761:
            c.PlaySoundOnce(16);
            break;
        case 762:
            c.PlayVoiceOnce(k.deathVoice);
            // Sets the 10 frames that frame 764 counts down to 765.
            c.m_nTimer = 10;
            break;
        case 764:
            animation->m_dwAlpha = kOpaque;
            CountDownTo(c, 765);
            break;
        default:
            break;
    }
    // True even for a frame below 1000 with no case, so the fighter's own switch never sees such
    // frames.
    return true;
}
