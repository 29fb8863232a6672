// The starting status of every fighter type.
#pragma once

#include <cstdint>

#include "fighters/Character.h"

// The values every type starts from: vitality 256 of 256, stun limit 100, stun 0.0, not
// stunned, gauge 100 of 300 in units of 100, attack and defence 100, no idle frames.
CharacterStatus BaseCharacterStatus();

// The base values with the type's own vitality, stun limit and defence; types without a
// row of their own (3, 1, 4, 5, 7 and any other value) keep the base values.
CharacterStatus GetCharacterStatus(int32_t type);
