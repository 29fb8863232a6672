// The behaviour of the frames below 1000 that the further fighters share (standing, jumps,
// fall, walk, dash, back hop, roll, launch and down, hits while lying, shiver, dizziness and
// the two deaths), with the values in which the classes differ.
#pragma once

#include <cstdint>

class CCharacter;

enum class DizzyForm {
    Star,     // one frame 740 that the table times; the star is drawn in it
    Counted,  // 740 starts a count of 50 that 743 runs down while 741-743 loop
};

struct SharedFrameValues {
    float smallJumpLift;  // frame 41
    float highJumpLift;   // frame 61
    float walkStep;       // x per stage frame in 140-143
    int32_t dashSpeed;    // speed in 160-163, times the facing
    // The back hop: one speed per frame from 180 on (away from the facing), and the rise of y
    // per stage frame (0.0: none).
    int32_t backHopFrames;
    int32_t backHopSpeed[4];
    float backHopRise;
    DizzyForm dizzy;
    int32_t deathVoice;
    int32_t deathVoiceFrame;  // 762, or 760
    int32_t secondDeathEnd;   // 766 or 765: the frame that removes the fighter
    bool shiver;              // false: frame 640 does nothing
    bool waitsForRequest;     // false: the cases also run in the stage frame of a request
    int32_t footstepSound;    // played in 20, 140, 142, 160 and 162 (0: none)
};

extern const SharedFrameValues kKuriboSharedValues;
extern const SharedFrameValues kKurofukuSharedValues;
extern const SharedFrameValues kNokonokoSharedValues;
extern const SharedFrameValues kContacSharedValues;
extern const SharedFrameValues kNangiefSharedValues;
extern const SharedFrameValues kHonekawaSharedValues;

// One stage frame of the shared behaviour. True when nothing more is to be done this stage
// frame: a requested frame still waits for the animation step, or the frame is below 1000.
// False leaves the frame (1000 and up) to the class's own attack steps.
bool BehaveSharedFrames(CCharacter& fighter, const SharedFrameValues& values);
