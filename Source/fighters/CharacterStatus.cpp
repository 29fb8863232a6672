/*
 * Gives each fighter type its starting status. Every type starts from one base status, and a
 * per-type row can replace only the vitality, the stun limit and the defence.
 */
#include "fighters/CharacterStatus.h"

namespace {

struct StatusPreset {
    int32_t type;
    int32_t maxHp;  // also the starting vitality
    int32_t stunMax;
    int32_t defence;
};

// The rows are searched in order and the first match wins, so a later row with the same type would
// never be read.
constexpr StatusPreset kStatusPresets[] = {
    // type  vitality  stun limit  defence
    {0, 256, 100, 110},   // TOLVANBOY
    {2, 512, 90, 130},    // NANGIEF
    {6, 180, 40, 150},    // GODBURI
    {8, 200, 30, 90},     // KURIBO
    {9, 256, 100, 100},   // ALPHA
    {10, 256, 40, 90},    // KUROFUKU
    {11, 300, 40, 170},   // NOKONOKO
    {12, 100, 100, 200},  // CONTAC
};

}  // namespace

CharacterStatus BaseCharacterStatus() {
    CharacterStatus status{};
    status.nMaxHp = 256;
    status.nHp = 256;
    status.nStunMax = 100;
    status.fStun = 0.0f;
    status.bStunned = 0;
    status.bStarShown = 0;
    status.nGaugeMax = 300;
    status.nGauge = 100;
    status.nGaugeUnit = 100;
    status.nAttack = 100;
    status.nDefence = 100;
    status.nIdleFrames = 0;
    return status;
}

CharacterStatus GetCharacterStatus(int32_t type) {
    CharacterStatus status = BaseCharacterStatus();
    // For type 2 the result is 512 of 512 vitality, stun limit 90 and defence 130, with the gauge
    // and attack left at base. Type 3 matches no row, so the loop ends and the base is returned.
    for (const StatusPreset& preset : kStatusPresets) {
        if (preset.type == type) {
            status.nMaxHp = preset.maxHp;
            status.nHp = preset.maxHp;
            status.nStunMax = preset.stunMax;
            status.nDefence = preset.defence;
            break;
        }
    }
    return status;
}
