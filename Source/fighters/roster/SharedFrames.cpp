/*
 * Runs one stage frame of the behaviour that several fighter classes share below frame 1000, with
 * each class's differences held in one SharedFrameValues row. BehaveSharedFrames may stop while a
 * request is pending, and returns false for frames 1000 and up. Otherwise it plays footsteps,
 * offers the frame to BehaveSharedLowFrame with the row's jump, walk and dash values, and then
 * switches on the frame for back hop, shiver, first death, dizziness and second death. Dizzy and
 * SecondDeathEnd hold the cases that vary by the row's dizzy form and end frame.
 */
#include "fighters/roster/SharedFrames.h"

#include "fighters/Character.h"
#include "fighters/CommonBehaviour.h"
#include "fighters/roster/FighterTemplate.h"
#include "framework/AnimationBase.h"

// clang-format off
//                                           lifts         walk   dash  back hop                     dizzy               voice      end  shiver waits footstep
const SharedFrameValues kKuriboSharedValues  {5.0f, 12.0f, 1.7f,  4,    1, {4, 0, 0, 0}, 6.0f,  DizzyForm::Star,    115, 762, 766, true,  true,  0};
const SharedFrameValues kKurofukuSharedValues{7.0f, 13.0f, 1.7f,  5,    1, {4, 0, 0, 0}, 6.0f,  DizzyForm::Counted, 118, 762, 766, true,  true,  0};
const SharedFrameValues kNokonokoSharedValues{6.0f, 12.0f, 1.6f,  5,    1, {4, 0, 0, 0}, 6.0f,  DizzyForm::Counted, 116, 762, 766, true,  true,  0};
const SharedFrameValues kContacSharedValues  {5.0f, 12.0f, 1.7f,  4,    1, {4, 0, 0, 0}, 6.0f,  DizzyForm::Star,    115, 762, 766, false, true,  0};
const SharedFrameValues kNangiefSharedValues {8.0f, 15.0f, 1.5f,  4,    1, {4, 0, 0, 0}, 4.0f,  DizzyForm::Star,    112, 760, 765, true,  false, 18};
// Only this row hops for four frames, at speeds 8, 7, 6 and 5, and without a rise. The rows above
// push for one frame at speed 4 and lift y by 6 or 4.
const SharedFrameValues kHonekawaSharedValues{9.0f, 21.0f, 2.5f,  9,    4, {8, 7, 6, 5}, 0.0f,  DizzyForm::Star,    111, 762, 765, true,  true,  0};
// clang-format on

namespace {

constexpr DWORD kHalfTransparent = 0x7f000000u;
constexpr DWORD kOpaque = 0xff000000u;
constexpr int32_t kDizzyCount = 50;
constexpr int32_t kShiverCount = 30;
constexpr int32_t kBlinkCount = 10;

// With the Star form only frame 740 acts, and it draws the star once. With Counted, 740 loads the
// timer with 50 and draws nothing, while 741-743 each draw the star and 743 also calls CountDownTo
// with 0.
void Dizzy(CCharacter& c, const SharedFrameValues& v, int32_t frame) {
    if (v.dizzy == DizzyForm::Star) {
        if (frame == 740) {
            ShowStunStar(c);
        }
        return;
    }
    if (frame == 740) {
        c.m_nTimer = kDizzyCount;
        return;
    }
    ShowStunStar(c);
    if (frame == 743) {
        CountDownTo(c, 0);
    }
}

// The second death from 762 on: the blink between half transparent and opaque, counted down
// in the frame before the last, and the removal in the last.
void SecondDeathEnd(CCharacter& c, const SharedFrameValues& v, int32_t frame) {
    // With end 766: 764 sets half transparent, 765 sets opaque and calls CountDownTo(766), 766
    // removes the fighter, and 763 does nothing. With end 765 each step comes one frame earlier,
    // and 766 does nothing.
    const int32_t end = v.secondDeathEnd;
    if (frame == end - 2) {
        c.m_pAnimation->m_dwAlpha = kHalfTransparent;
    } else if (frame == end - 1) {
        c.m_pAnimation->m_dwAlpha = kOpaque;
        CountDownTo(c, end);
    } else if (frame == end) {
        c.m_bRemove = 1;
    }
}

}  // namespace

bool BehaveSharedFrames(CCharacter& c, const SharedFrameValues& v) {
    CAnimationBase* animation = c.m_pAnimation;
    // GotoFrame sets m_bChanged, and rows with waitsForRequest skip every case while it stays set.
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

    if (BehaveSharedLowFrame(c, frame, {v.smallJumpLift, v.highJumpLift, v.walkStep, v.dashSpeed})) {
        return true;
    }

    switch (frame) {
        case 180:
        case 181:
        case 182:
        case 183:
            // Only the first backHopFrames frames push. For Nokonoko (1 frame, speed 4) facing 1,
            // frame 180 sets velX to -4 and lifts y by 6, while 181-183 do nothing.
            if (frame - 180 < v.backHopFrames) {
                c.m_fVelX = static_cast<float>(-f * v.backHopSpeed[frame - 180]);
                if (v.backHopRise != 0.0f) {
                    c.m_fY -= v.backHopRise;
                }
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
                CountDownTo(c, 644);
            }
            break;
        case 644:
            // Only a fighter with no HP left goes from the shiver to the second death at 760.
            if (v.shiver && noVitality) {
                RequestFrame(c, 760);
            }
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
