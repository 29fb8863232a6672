// The behaviour every full fighter shares: the frames below 1000 (standing, jumps, fall,
// walk, dash, back dash, roll, hit reactions, lying, shiver, stun and the two deaths) and
// the flag blocks these frames write.
//
// A fighter's Behave runs it first and then handles its own frames:
//
//     void CCharacterTOLVANBOY::Behave() {
//         if (BehaveCommon(*this)) return;
//         switch (m_pAnimation->m_nFrame) { ... attack frames from 1000 up ... }
//     }
#pragma once

#include <cstdint>

class CCharacter;

// The constants of the common frames.
struct CommonFrameConstants {
    float smallJumpPower;      // set in frame 41
    float highJumpPower;       // set in frame 61
    float walkSpeed;           // added to x in frames 140-143
    int32_t dashSpeed;         // speed of frames 160-163
    int32_t backDashSpeed[4];  // speeds of frames 180-183, away from the facing
    int32_t deathVoice;        // frame 762
};

// TOLVANBOY's and ALPHA's values.
extern const CommonFrameConstants kFullFighterConstants;

// The flag blocks; each writes exactly the flags it lists.
// Neutral flags: free to act, guard, walk, dash, jump, neutral, special window; the rest of
// the movement and state flags off. Nothing else changes.
void ApplyNeutralFlags(CCharacter& fighter);
// Neutral: the neutral flags, then the three combo counters cleared.
void ApplyNeutralBlock(CCharacter& fighter);
// Stun entry: only the special window on; every other flag of the neutral block off.
void ApplyStunEntryBlock(CCharacter& fighter);
// Fall: free to act, dash, jump, air control, neutral, special window; the others off; the
// combo counters cleared only while not stunned.
void ApplyFallBlock(CCharacter& fighter);
// Jump rise: free to act, dash, air control on.
void ApplyJumpRiseBlock(CCharacter& fighter);

// The values in which the frames that every fighter runs alike differ.
struct SharedLowFrameValues {
    float smallJumpPower;  // set in frame 41
    float highJumpPower;   // set in frame 61
    float walkSpeed;       // added to x in frames 140-143, times the facing
    int32_t dashSpeed;     // speed of frames 160-163, times the facing
};

// The frames below 1000 that the full fighters and the further fighters run alike: 0 (death,
// the two stages of the stun, or neutral), 41-43 and 61-63 (the jumps), 80 (the fall), 140-143
// (walk), 160-163 (dash), 263, 562, 600, 601, 620, 622, 624 (down and up) and 700. True when
// `frame` is one of them and its step ran; false leaves the frame to the caller.
bool BehaveSharedLowFrame(CCharacter& fighter, int32_t frame, const SharedLowFrameValues& values);

// Counts m_nTimer down by one and requests `frame` once it is below 1.
void CountDownTo(CCharacter& fighter, int32_t frame);

// The dying marks: invincible and dead.
void MarkDying(CCharacter& fighter);

// The dizzy star over the stunned fighter: placed at the fighter plus its offset, stepped
// and drawn.
void ShowStunStar(CCharacter& fighter);

// One stage frame of the shared behaviour. Returns true when the frame is done for the
// fighter: a frame change is pending (nothing runs), or the frame id is below 1000 (its
// common case ran, if it has one). False leaves the frame, 1000 and up, to the fighter.
bool BehaveCommon(CCharacter& fighter, const CommonFrameConstants& constants = kFullFighterConstants);
