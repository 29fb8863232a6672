// The named combinations of the flag bytes m_bChainPunchWeak .. m_bDead that the fighters, the
// player control, the AI and the stage passes write: each lives here once.
// Columns, in declared order: the chain windows (punch weak, middle, strong, kick weak,
// middle, strong), special and super window, act, guard, walk, dash, jump, air control,
// roll, walking, crouching, standing and crouching guard, knocked down, attacking,
// neutral, lying, invincible, dead. K keeps the byte.
#pragma once

#include "fighters/Character.h"

namespace flag_blocks {

constexpr int8_t K = kFlagKeep;

// clang-format off
// Back to neutral: free to act, guard, walk, dash and jump.
inline constexpr FlagBlock kNeutralBlock{{
//  cpw cpm cps ckw ckm cks spc sup act grd wlk dsh jmp air rol wkg crh gst gcr kdn atk neu lie inv dea
    K,  K,  K,  K,  K,  K,  1,  K,  1,  1,  1,  1,  1,  0,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  K}};
// Neutral in the air.
inline constexpr FlagBlock kNeutralAirBlock{{
    K,  K,  K,  K,  K,  K,  1,  K,  1,  0,  0,  1,  1,  0,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  K}};
// A walk or a dash starts (the player, the AI and the further fighters' moves alike).
inline constexpr FlagBlock kWalkStartBlock{{
    0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  1,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0,  K,  K}};
inline constexpr FlagBlock kBackDashBlock{{
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  K,  K}};
// A jump starts: everything off but air control.
inline constexpr FlagBlock kJumpStartBlock{{
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0,  0,  0,  K,  K}};
inline constexpr FlagBlock kCrouchBlock{{
    0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  0,  1,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0,  K}};
// Standing and crouching guard, held by the player or taken by the auto guard.
inline constexpr FlagBlock kStandGuardBlock{{
    0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  0,  1,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  K}};
inline constexpr FlagBlock kCrouchGuardBlock{{
    0,  0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  0,  1,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  K}};
inline constexpr FlagBlock kRollBlock{{
    K,  K,  K,  K,  K,  K,  1,  K,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  K}};
inline constexpr FlagBlock kStunEntryBlock{{
    K,  K,  K,  K,  K,  K,  1,  K,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  K}};
inline constexpr FlagBlock kFallBlock{{
    K,  K,  K,  K,  K,  K,  1,  K,  1,  0,  0,  1,  1,  1,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  K}};
inline constexpr FlagBlock kJumpRiseBlock{{
    K,  K,  K,  K,  K,  K,  K,  K,  1,  K,  K,  1,  K,  1,  K,  K,  K,  K,  K,  K,  K,  K,  K,  K,  K}};
// Every flag from the chain windows to m_bLying off but m_bAttacking.
inline constexpr FlagBlock kAttackStartBlock{{
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  K,  K}};
inline constexpr FlagBlock kHitReactionBlock{{
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  0,  0,  0,  K,  0}};
inline constexpr FlagBlock kGuardHitBlock{{
    K,  K,  K,  K,  K,  K,  1,  K,  0,  1,  0,  0,  0,  0,  0,  0,  0,  K,  K,  0,  0,  0,  0,  0,  K}};
// The flags after a normal landing; the landing frames set them anew.
inline constexpr FlagBlock kLandingBlock{{
    0,  0,  0,  0,  0,  0,  1,  0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  0,  0,  K,  0,  0,  0,  K,  K}};
// clang-format on

}  // namespace flag_blocks

using flag_blocks::kAttackStartBlock;
using flag_blocks::kBackDashBlock;
using flag_blocks::kCrouchBlock;
using flag_blocks::kCrouchGuardBlock;
using flag_blocks::kFallBlock;
using flag_blocks::kGuardHitBlock;
using flag_blocks::kHitReactionBlock;
using flag_blocks::kJumpRiseBlock;
using flag_blocks::kJumpStartBlock;
using flag_blocks::kLandingBlock;
using flag_blocks::kNeutralAirBlock;
using flag_blocks::kNeutralBlock;
using flag_blocks::kRollBlock;
using flag_blocks::kStandGuardBlock;
using flag_blocks::kStunEntryBlock;
using flag_blocks::kWalkStartBlock;
