// Putting fighters on the stage: the player's fighter at each stage start, and the enemies of
// the waves and the ending with their ids, team, facing, rolled level and level bonuses.
#include <algorithm>
#include <iterator>

#include "fighters/Alpha.h"
#include "fighters/Character.h"
#include "fighters/Tolvanboy.h"
#include "fighters/roster/Contac.h"
#include "fighters/roster/Godburi.h"
#include "fighters/roster/Honekawa.h"
#include "fighters/roster/Kuribo.h"
#include "fighters/roster/Kurofuku.h"
#include "fighters/roster/Nangief.h"
#include "fighters/roster/Nokonoko.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "stage/StageManager.h"

namespace {

template <typename Fighter>
CCharacter* Make() {
    return new Fighter();
}

struct FighterClass {
    int32_t type;
    CCharacter* (*make)();
};

// The fighter types that have a class. Types 1, 4, 5 and 7 have none.
constexpr FighterClass kFighterClasses[] = {
    {0, &Make<CCharacterTOLVANBOY>}, {2, &Make<CCharacterNANGIEF>},   {3, &Make<CCharacterHONEKAWA>},
    {6, &Make<CCharacterGODBURI>},   {8, &Make<CCharacterKURIBO>},    {9, &Make<CCharacterALPHA>},
    {10, &Make<CCharacterKUROFUKU>}, {11, &Make<CCharacterNOKONOKO>}, {12, &Make<CCharacterCONTAC>},
};

constexpr float kPlayerStartX = -900.0f;
constexpr int32_t kSpawnDrop = 500;  // enemies enter this far below the script's y

// The level roll: base - 1, less a random integer below 7, plus one below 3, within 1..10.
constexpr int32_t kLevelDrawDown = 7;
constexpr int32_t kLevelDrawUp = 3;
constexpr int32_t kLevelMin = 1;
constexpr int32_t kLevelMax = 10;

// Bonuses per level.
constexpr int32_t kAttackPerLevel = 3;
constexpr int32_t kDefencePerLevel = 3;
constexpr int32_t kGaugeMaxPerLevel = 100;
// At level 10 only: the tint and the extra vitality.
constexpr DWORD kTopLevelTint = 0x0077ffffu;
constexpr int32_t kHpPerLevelAtTop = 30;
constexpr int32_t kMaxHpLimit = 1024;

// A new fighter of `type` with the base construction, or null for a type without a class.
CCharacter* NewFighter(int32_t type) {
    const FighterClass* entry = std::find_if(std::begin(kFighterClasses), std::end(kFighterClasses),
                                             [type](const FighterClass& c) { return c.type == type; });
    return entry == std::end(kFighterClasses) ? nullptr : entry->make();
}

int32_t RollLevel(int32_t baseLevel) {
    int32_t level = baseLevel - 1;
    level -= Rand(kLevelDrawDown);
    level += Rand(kLevelDrawUp);
    if (level > kLevelMax) {
        level = kLevelMax;
    }
    if (level < kLevelMin) {
        level = kLevelMin;
    }
    return level;
}

void ApplyLevelBonuses(CCharacter& fighter) {
    const int32_t level = fighter.m_nLevel;
    CharacterStatus& status = fighter.m_Status;
    status.nAttack += kAttackPerLevel * level;
    status.nDefence += kDefencePerLevel * level;
    status.nGaugeMax += kGaugeMaxPerLevel * level;
    if (level != kLevelMax) {
        return;
    }
    // Only the RGB part changes; the alpha is left as it is.
    DWORD& color = fighter.m_pAnimation->m_dwColor;
    color = (color & 0xff000000u) | kTopLevelTint;
    status.nMaxHp = std::min(status.nMaxHp + kHpPerLevelAtTop * level, kMaxHpLimit);
    status.nHp = std::min(status.nHp + kHpPerLevelAtTop * level, status.nMaxHp);
}

}  // namespace

void CStageManager::CreatePlayer(int32_t type) {
    CCharacter* fighter = NewFighter(type);
    if (fighter == nullptr) {
        return;
    }
    fighter->Init(0);
    fighter->m_nTeam = 0;
    fighter->m_fY = static_cast<float>(g_GrobalObject.GroundY + fighter->m_nFootOffset);
    fighter->m_fX = kPlayerStartX;
    m_CharacterManager.m_Characters.push_back(fighter);
}

void CStageManager::SpawnCharacter(int32_t type, int32_t x, int32_t y, int32_t baseLevel) {
    // A type without a class makes nothing and uses up no id.
    CCharacter* fighter = NewFighter(type);
    if (fighter == nullptr) {
        return;
    }
    CCharacterManager& manager = m_CharacterManager;
    if (manager.m_nNextId == 0) {
        manager.m_nNextId = 1;
    }
    const int32_t id = manager.m_nNextId++;
    fighter->Init(id);
    fighter->m_nTeam = 1;
    fighter->m_fX = static_cast<float>(x);
    fighter->m_fY = static_cast<float>(y + kSpawnDrop);

    CCharacter* player = FindPlayer();
    const bool playerToTheRight = player != nullptr && player->m_fX > fighter->m_fX;
    fighter->m_pAnimation->m_nDirection = playerToTheRight ? 1 : -1;

    fighter->m_nLevel = RollLevel(baseLevel);
    ApplyLevelBonuses(*fighter);
    manager.m_Characters.push_back(fighter);
}
