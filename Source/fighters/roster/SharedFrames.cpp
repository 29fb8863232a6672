#include "fighters/roster/SharedFrames.h"

#include "fighters/Character.h"
#include "fighters/roster/FighterTemplate.h"
#include "framework/AnimationBase.h"

// clang-format off
//                                           lifts         walk   dash  back hop                     dizzy               voice      end  shiver waits footstep
const SharedFrameValues kKuriboSharedValues  {5.0f, 12.0f, 1.7f,  4,    1, {4, 0, 0, 0}, 6.0f,  DizzyForm::Star,    115, 762, 766, true,  true,  0};
const SharedFrameValues kKurofukuSharedValues{7.0f, 13.0f, 1.7f,  5,    1, {4, 0, 0, 0}, 6.0f,  DizzyForm::Counted, 118, 762, 766, true,  true,  0};
const SharedFrameValues kNokonokoSharedValues{6.0f, 12.0f, 1.6f,  5,    1, {4, 0, 0, 0}, 6.0f,  DizzyForm::Counted, 116, 762, 766, true,  true,  0};
const SharedFrameValues kContacSharedValues  {5.0f, 12.0f, 1.7f,  4,    1, {4, 0, 0, 0}, 6.0f,  DizzyForm::Star,    115, 762, 766, false, true,  0};
const SharedFrameValues kNangiefSharedValues {8.0f, 15.0f, 1.5f,  4,    1, {4, 0, 0, 0}, 4.0f,  DizzyForm::Star,    112, 760, 765, true,  false, 18};
const SharedFrameValues kHonekawaSharedValues{9.0f, 21.0f, 2.5f,  9,    4, {8, 7, 6, 5}, 0.0f,  DizzyForm::Star,    111, 762, 765, true,  true,  0};
// clang-format on

namespace {

constexpr DWORD kHalfTransparent = 0x7f000000u;
constexpr DWORD kOpaque = 0xff000000u;
constexpr int32_t kDizzyCount = 50;
constexpr int32_t kShiverCount = 30;
constexpr int32_t kBlinkCount = 10;

void ClearComboCounters(CCharacter& c) {
    c.m_nComboHits = 0;
    c.m_nLastDamage = 0;
    c.m_nComboDamage = 0;
}

// Counts the timer down and requests `frame` once it is below 1.
void CountDown(CCharacter& c, int32_t frame) {
    c.m_nTimer -= 1;
    if (c.m_nTimer < 1) {
        RequestFrame(c, frame);
    }
}

void MarkDying(CCharacter& c) {
    c.m_bInvincible = 1;
    c.m_bDead = 1;
}

// Frames 43, 63 and 562: once the fighter falls, on to `frame`.
void RiseUntilFalling(CCharacter& c, int32_t frame) {
    if (c.m_fVelY > c.m_fJumpPower) {
        RequestFrame(c, frame);
    }
}

void TakeOff(CCharacter& c, float lift) {
    c.m_fY -= 1.0f;
    c.m_fJumpPower = lift;
    c.m_fVelY = 0.0f;
}

// Frame 0: death, the two stages of the stun, or neutral.
void Standing(CCharacter& c) {
    CharacterStatus& status = c.m_Status;
    if (status.nHp == 0) {
        RequestFrame(c, 700);
        return;
    }
    if (status.bStunned) {
        if (status.bStarShown) {
            status.bStarShown = 0;
            status.fStun = 0.0f;
            status.bStunned = 0;
            return;
        }
        c.ApplyFlagBlock(kRosterStunEntryBlock);
        status.bStarShown = 1;
        c.PlaySoundOnce(14);
        RequestFrame(c, 740);
        return;
    }
    ApplyRosterNeutral(c);
}

// The dizzy star over the fighter: placed, stepped and drawn.
void ShowStar(CCharacter& c) {
    CObject* star = c.m_StunStar.m_pStar;
    star->m_fX = static_cast<float>(c.m_StunStar.m_nOffsetX + static_cast<int32_t>(c.m_fX));
    star->m_fY = static_cast<float>(c.m_StunStar.m_nOffsetY + static_cast<int32_t>(c.m_fY));
    star->m_pAnimation->Update();
    star->Draw();
}

void Dizzy(CCharacter& c, const SharedFrameValues& v, int32_t frame) {
    if (v.dizzy == DizzyForm::Star) {
        if (frame == 740) {
            ShowStar(c);
        }
        return;
    }
    if (frame == 740) {
        c.m_nTimer = kDizzyCount;
        return;
    }
    ShowStar(c);
    if (frame == 743) {
        CountDown(c, 0);
    }
}

// The second death from 762 on: the blink between half transparent and opaque, counted down
// in the frame before the last, and the removal in the last.
void SecondDeathEnd(CCharacter& c, const SharedFrameValues& v, int32_t frame) {
    const int32_t end = v.secondDeathEnd;
    if (frame == end - 2) {
        c.m_pAnimation->m_dwAlpha = kHalfTransparent;
    } else if (frame == end - 1) {
        c.m_pAnimation->m_dwAlpha = kOpaque;
        CountDown(c, end);
    } else if (frame == end) {
        c.m_bRemove = 1;
    }
}

}  // namespace

void ApplyRosterNeutral(CCharacter& fighter) {
    fighter.ApplyFlagBlock(kRosterNeutralBlock);
    ClearComboCounters(fighter);
}

bool BehaveSharedFrames(CCharacter& c, const SharedFrameValues& v) {
    CAnimationBase* animation = c.m_pAnimation;
    if (v.waitsForRequest && animation->m_bChanged) {
        return true;
    }
    const int32_t frame = animation->m_nFrame;
    if (frame >= 1000) {
        return false;
    }
    const int32_t f = animation->m_nDirection;
    const bool noVitality = c.m_Status.nHp == 0;

    if (v.footstepSound != 0 &&
        (frame == 20 || frame == 140 || frame == 142 || frame == 160 || frame == 162)) {
        c.PlaySoundOnce(v.footstepSound);
    }

    switch (frame) {
        case 0:
            Standing(c);
            break;
        case 41:
            TakeOff(c, v.smallJumpLift);
            break;
        case 61:
            TakeOff(c, v.highJumpLift);
            break;
        case 42:
        case 62:
            c.m_bCanAct = 1;
            c.m_bCanDash = 1;
            c.m_bAirControl = 1;
            RiseUntilFalling(c, 80);
            break;
        case 43:
        case 63:
            RiseUntilFalling(c, 80);
            break;
        case 80:
            c.ApplyFlagBlock(kRosterFallBlock);
            if (!c.m_Status.bStunned) {
                ClearComboCounters(c);
            }
            if (noVitality) {
                RequestFrame(c, 560);
            }
            break;
        case 140:
        case 141:
        case 142:
        case 143:
            c.m_fX += static_cast<float>(f) * v.walkStep;
            break;
        case 160:
        case 161:
        case 162:
        case 163:
            c.m_fVelX = static_cast<float>(f * v.dashSpeed);
            break;
        case 180:
        case 181:
        case 182:
        case 183:
            if (frame - 180 < v.backHopFrames) {
                c.m_fVelX = static_cast<float>(-f * v.backHopSpeed[frame - 180]);
                if (v.backHopRise != 0.0f) {
                    c.m_fY -= v.backHopRise;
                }
            }
            break;
        case 263:
            c.m_bCanGuard = 1;
            break;
        case 562:
            RiseUntilFalling(c, 580);
            break;
        case 600:
            c.m_bLying = 1;
            if (noVitality) {
                RequestFrame(c, 720);
            }
            break;
        case 601:
            c.m_bCanRoll = 1;
            break;
        case 620:
            if (noVitality) {
                RequestFrame(c, 720);
            }
            break;
        case 622:
            c.m_bInvincible = 1;
            break;
        case 624:
            c.m_bInvincible = 0;
            if (!c.m_Status.bStunned) {
                ApplyRosterNeutral(c);
            }
            break;
        case 640:
            if (v.shiver) {
                c.m_nTimer = kShiverCount;
            }
            break;
        case 642:
            if (v.shiver) {
                c.m_fX += static_cast<float>(2 * f);
            }
            break;
        case 643:
            if (v.shiver) {
                c.m_fX -= static_cast<float>(2 * f);
                CountDown(c, 644);
            }
            break;
        case 644:
            if (v.shiver && noVitality) {
                RequestFrame(c, 760);
            }
            break;
        case 700:
            MarkDying(c);
            break;
        case 720:
            MarkDying(c);
            c.PlaySoundOnce(11);
            break;
        case 721:
            animation->m_dwAlpha = kHalfTransparent;
            break;
        case 722:
            animation->m_dwAlpha = kOpaque;
            break;
        case 723:
            c.m_bRemove = 1;
            break;
        case 740:
        case 741:
        case 742:
        case 743:
            Dizzy(c, v, frame);
            break;
        case 760:
            c.PlaySoundOnce(15);
            MarkDying(c);
            if (v.deathVoiceFrame == 760) {
                c.PlayVoiceOnce(v.deathVoice);
            }
            break;
        case 761:
            c.PlaySoundOnce(16);
            break;
        case 762:
            if (v.deathVoiceFrame == 762) {
                c.PlayVoiceOnce(v.deathVoice);
            }
            c.m_nTimer = kBlinkCount;
            break;
        case 763:
        case 764:
        case 765:
        case 766:
            SecondDeathEnd(c, v, frame);
            break;
        default:
            break;
    }
    return true;
}
