// The removal of defeated enemies: a drop where the enemy fell, the player's experience, and
// the enemy's deletion.
#include <iterator>

#include "fighters/Character.h"
#include "framework/Random.h"
#include "stage/ItemManager.h"
#include "stage/StageManager.h"

namespace {

// Fighter types with values of their own; every other type takes the defaults.
constexpr int32_t kTypeValueCount = 13;
// clang-format off
//                                                    0   1   2   3   4  5  6  7  8  9  10 11 12
constexpr int32_t kDropFactors[kTypeValueCount]   = { 5,  5,  6,  7,  1, 1, 1, 1, 1, 5, 3, 4, 1 };
constexpr int32_t kExpPerLevel[kTypeValueCount]   = { 20, 20, 20, 20, 0, 0, 0, 0, 5, 20, 8, 6, 10 };
// clang-format on
constexpr int32_t kDefaultDropFactor = 1;
constexpr int32_t kDefaultExp = 0;

// The enemy that always leaves a capsule.
constexpr int32_t kCapsuleDropperType = 12;

// One row of a drop table: the kind and the fixed part c of its bound (row + 1) * e + c.
struct DropRow {
    int32_t kind;
    int32_t c;
};

// clang-format off
constexpr DropRow kDropsLowScore[] = {
    {180, 0},    {160, 0},    {120, 0},    {110, 0},    {100, 0},    {90, 0},
    {80, 0},     {190, 64},   {150, 128},  {20, 192},   {60, 256},   {10, 384},
    {30, 640},   {70, 1152},  {50, 1664},  {40, 2688},
};
constexpr DropRow kDropsMiddleScore[] = {
    {200, 16},   {130, 32},   {140, 64},   {170, 96},   {180, 160},  {160, 224},
    {120, 288},  {110, 352},  {100, 416},  {90, 480},   {80, 544},   {190, 800},
    {150, 1056}, {20, 1312},  {60, 1568},  {10, 1824},  {30, 2080},  {70, 3104},
};
constexpr DropRow kDropsHighScore[] = {
    {200, 64},   {130, 128},  {140, 256},  {170, 384},  {180, 512},  {160, 640},
    {120, 768},  {110, 896},  {100, 1024}, {90, 1152},  {80, 1280},  {190, 1536},
    {150, 1792}, {20, 2048},  {60, 2304},  {10, 2560},  {30, 2816},  {70, 3840},
};
// clang-format on

constexpr int32_t kDropDrawRange = 4097;

// The kind of the first row whose bound exceeds t, or 0 when t passes the last bound.
template <size_t N>
int32_t ChooseDrop(const DropRow (&table)[N], int32_t combo, int32_t t) {
    for (size_t row = 0; row < N; ++row) {
        const int32_t bound = (static_cast<int32_t>(row) + 1) * combo + table[row].c;
        if (bound > t) {
            return table[row].kind;
        }
    }
    return 0;
}

}  // namespace

int32_t DropFactor(int32_t type) {
    return (type >= 0 && type < kTypeValueCount) ? kDropFactors[type] : kDefaultDropFactor;
}

int32_t ExpForType(int32_t type) {
    return (type >= 0 && type < kTypeValueCount) ? kExpPerLevel[type] : kDefaultExp;
}

int32_t DropKind(int32_t score, int32_t combo, int32_t t) {
    if (score < 100) {
        return ChooseDrop(kDropsLowScore, combo, t);
    }
    if (score < 200) {
        return ChooseDrop(kDropsMiddleScore, combo, t);
    }
    return ChooseDrop(kDropsHighScore, combo, t);
}

void CStageManager::RemoveDefeated(CItemManager* items) {
    CCharacterList& list = m_CharacterManager.m_Characters;
    for (auto it = list.begin(); it != list.end();) {
        CCharacter* enemy = *it;
        if (!enemy->m_bRemove || enemy->m_nId == 0) {
            ++it;
            continue;
        }

        const int32_t x = static_cast<int32_t>(enemy->m_fX);
        const int32_t y = static_cast<int32_t>(static_cast<double>(enemy->m_fY) + 100.0);
        const int32_t combo = enemy->m_nMaxComboHits;
        const int32_t score = DropFactor(enemy->m_nType) * enemy->m_nLevel * combo / 5;

        if (enemy->m_nType == kCapsuleDropperType) {
            items->DropCapsule(x, y);
        } else {
            const int32_t t = Rand(kDropDrawRange);
            const int32_t kind = DropKind(score, combo, t);
            if (kind != 0) {
                items->AddItem(kind, static_cast<float>(x), static_cast<float>(y));
            }
        }

        CCharacter* player = FindPlayer();
        if (player != nullptr) {
            player->m_nExp += ExpForType(enemy->m_nType) * enemy->m_nLevel;
            player->CheckLevelUp();
        }

        it = list.erase(it);
        delete enemy;
    }
}
