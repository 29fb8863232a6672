// The per-fighter steps of the stage's behaviour and animation passes.
#pragma once

class CCharacter;

// The animation step: a next frame of 0 in the air becomes the fall frame 80; the main
// animation advances once; on a frame change the one-shot bytes, the pending-change flag and
// the attack record's active byte are cleared; a hit or guarded attack clears the active
// byte and both result bytes; then the body box follows the frame now shown.
void StepFighterAnimation(CCharacter& fighter);

// The stun decay that follows each behaviour step: while not stunned, the frames since the
// last hit count up and the stun falls by 0.01 after 31 to 99 of them, 0.02 after 100 to
// 299 and 0.03 from 300 on, never below 0.
void DecayStun(CCharacter& fighter);
