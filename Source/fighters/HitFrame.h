// Hit frames: the frames of a move that fill the attack record. Every fighter describes its
// hit frames as records of constants; one routine turns a record into the attack record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compat/win32.h"

class CCharacter;

// A box relative to the fighter: `front` pixels ahead of the cell centre line (negative:
// behind it), `width` wide, `top` pixels below the cell's top edge, `height` high.
struct HitBoxTerms {
    int32_t front;
    int32_t width;
    int32_t top;
    int32_t height;
};

// One hit frame: its boxes and the constants of its attack record.
struct HitFrameRecord {
    int32_t frame;
    HitBoxTerms attack;
    HitBoxTerms spark;
    bool sparkEveryFrame;  // spark kind, facing and spark box also refreshed on every stage frame
    int32_t reaction;
    int32_t guardRule;
    int32_t hitSound;
    int32_t sparkKind;
    int32_t damage;  // n: the base damage is (attack / 100) x n
    int32_t damageScaled;
    int32_t damageBonus;
    int32_t chip;
    int32_t stun;
    int32_t gauge;
    int32_t knockBack;    // multiplied by the facing
    int32_t launchX;      // multiplied by the facing
    int32_t launchPower;  // stored as it stands (or raised to the family's floor)
    bool super = false;   // the additional fighters' super flag of the record
};

// How a fighter family writes its records. The two main fighters store the launch power as it
// stands and leave `bSuper` alone; the additional fighters raise a launch power below 3.0 to
// 3.0 and also write `bSuper` (1 in their supers) with the once-per-frame terms.
enum class HitFrameFamily { MainFighter, AdditionalFighter };

// The world box of `terms` for a fighter at (x, y) facing `facing` (+1 right, anything else
// left). Facing right the left edge is trunc(x + front), facing left trunc(x - front - width),
// the sums worked in single precision and truncated toward zero; right = left + width,
// top = trunc(y + top), bottom = top + height.
RECT HitBoxAt(float x, float y, int32_t facing, const HitBoxTerms& terms);

// The one routine of a hit frame, run on every stage frame in which the frame is current: the
// attack box from the current position every time (and the spark terms where the record says
// so); the rest of the record, with `bActive`, only while `m_bAttackSet` is clear, which it
// then sets.
void ApplyHitFrame(CCharacter& fighter, const HitFrameRecord& record,
                   HitFrameFamily family = HitFrameFamily::MainFighter);

// The record of `frame` in a fighter's list, or null.
const HitFrameRecord* FindHitFrame(const HitFrameRecord* records, size_t count, int32_t frame);

template <size_t N>
const HitFrameRecord* FindHitFrame(const HitFrameRecord (&records)[N], int32_t frame) {
    return FindHitFrame(records, N, frame);
}
