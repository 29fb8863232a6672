/*
 * Keeps the items lying on the stage and the pickup popup. Each CItem owns an animation, whose
 * frame is its kind, and a shadow object. UpdateAndDraw draws every shadow first and then moves
 * and draws every item. CheckPickup compares each item's pickup box with the player's body,
 * applies a touched item through its kItemEffects row and deletes it. That also arms the popup,
 * which DrawPopup counts down and draws with the item's name.
 */
#include "stage/ItemManager.h"

#include <iterator>

#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/StageManager.h"

namespace {

// Texture slot of the sheet the items are drawn from. ToolsSheet yields null when the manager or
// this slot is missing.
constexpr int32_t kToolsSlot = 8;
constexpr int32_t kCellSize = 50;
constexpr int32_t kShadowKind = 11;
constexpr DWORD kShadowAlpha = 0x7fffffffu;
// An item comes to rest at GroundY + 135; while above that point it keeps falling.
constexpr int32_t kRestHeight = 135;
constexpr float kJumpPower = 5.0f;
constexpr float kFallGravity = 0.32f;
constexpr int32_t kPickupSound = 20;
// DrawPopup decrements before testing for below 0, so the popup is drawn on 121 calls: counts 119
// down to 0, then -1 as the last.
constexpr int32_t kPopupFrames = 120;
constexpr int32_t kMaxHpCap = 1024;

// What a kind does to the player, applied in the columns' order: growth of the maximum (at
// full vitality only), healing, gauge, the lasting stat gains, experience.
struct ItemEffect {
    int32_t kind;
    const char* name;
    // Grow applies only when nHp equals nMaxHp at pickup. It comes before heal, so the heal can
    // fill the grown part.
    int32_t grow;
    int32_t heal;
    int32_t gauge;
    int32_t attack;
    int32_t maxHp;
    int32_t defence;
    int32_t stunMax;
    int32_t airJumps;
    int32_t exp;
};

// clang-format off
constexpr ItemEffect kItemEffects[] = {
//   kind  name                  grow heal  gauge atk maxHp def stun air exp
    {10,  "PORTION",             30,  100,  0,    0,  0,    0,  0,   0,  0},
    {20,  "CLOCK",               0,   0,    0,    0,  0,    0,  0,   0,  0},
    {30,  "GENSHI-NIKU",         50,  1024, 0,    0,  0,    0,  0,   0,  0},
    {40,  "RED APPLE",           0,   30,   0,    0,  0,    0,  0,   0,  0},
    {50,  "GREEN APPLE",         0,   0,    100,  0,  0,    0,  0,   0,  0},
    {60,  "GOLD APPLE",          0,   0,    1000, 0,  0,    0,  0,   0,  0},
    {70,  "ONIGIRI",             20,  80,   0,    0,  0,    0,  0,   0,  0},
    {80,  "SCOUTER",             0,   0,    0,    0,  0,    0,  0,   0,  0},
    {90,  "CUPSULE",             0,   0,    0,    10, 0,    0,  0,   0,  0},
    {100, "CUPSULE",             0,   0,    0,    0,  100,  0,  0,   0,  0},
    {110, "CUPSULE",             0,   0,    0,    0,  0,    10, 0,   0,  0},
    {120, "CUPSULE",             0,   0,    0,    0,  0,    0,  10,  0,  0},
    {130, "LEARNING RING",       0,   0,    0,    0,  0,    0,  0,   0,  0},
    {140, "SKIL RING",           0,   0,    0,    0,  0,    0,  0,   0,  0},
    {150, "BULB",                0,   0,    0,    0,  20,   0,  0,   0,  0},
    {160, "BOTTLE",              0,   0,    0,    0,  0,    1,  0,   0,  0},
    {170, "POWER RING",          0,   0,    0,    0,  0,    0,  0,   0,  0},
    {180, "AIRIAL-JUMP SYMBOL",  0,   0,    0,    0,  0,    0,  0,   1,  0},
    {190, "GEM",                 0,   0,    0,    0,  0,    0,  0,   0,  200},
    {200, "RARE RING",           0,   0,    0,    0,  0,    0,  0,   0,  0},
};
// clang-format on

const char kUnknownItemName[] = "UNKNOWN";

// A linear search that returns the first row of the kind, or null for a kind that is not listed.
const ItemEffect* FindEffect(int32_t kind) {
    for (const ItemEffect& effect : kItemEffects) {
        if (effect.kind == kind) {
            return &effect;
        }
    }
    return nullptr;
}

// The four capsules, one per value of the draw.
constexpr int32_t kCapsuleKinds[4] = {100, 90, 110, 120};

VelmaronDll::CTexture* ToolsSheet() {
    if (g_pTextureManager == nullptr || g_pTextureManager->m_pTextures[kToolsSlot] == nullptr) {
        return nullptr;
    }
    return &g_pTextureManager->m_pTextures[kToolsSlot]->m_Texture1;
}

void StepAndDraw(CAnimationBase* sprite, float x, float y) {
    sprite->Update();
    sprite->Draw(x, y);
}

void StepAndDraw(CObject* object) {
    object->m_pAnimation->Update();
    object->Draw();
}

// Allocates one popup piece; the manager owns it and deletes it in its destructor.
CObject* MakePopupObject(int32_t kind, float scaleX, float scaleY) {
    CObject* object = new CObject(kind);
    object->m_pAnimation->m_fScaleX = scaleX;
    object->m_pAnimation->m_fScaleY = scaleY;
    return object;
}

int32_t CapMaxHp(int32_t value) {
    return value > kMaxHpCap ? kMaxHpCap : value;
}

}  // namespace

// ---- CItem -------------------------------------------------------------------------------

CItem::CItem(int32_t kind, float x, float y)
    : m_nKind(kind),
      m_pAnimation(new CAnimationItem()),
      m_fX(x),
      m_fY(y),
      m_nRestHeight(kRestHeight),
      m_fVelY(0.0f),
      m_fJumpPower(kJumpPower),
      m_pShadow(new CObject(kShadowKind)) {
    // May be null when the sheet is not loaded; the item is still made.
    m_pAnimation->m_pTexture = ToolsSheet();
    m_pAnimation->m_nCellWidth = kCellSize;
    m_pAnimation->m_nCellHeight = kCellSize;
    m_pAnimation->m_fScaleX = 1.0f;
    m_pAnimation->m_fScaleY = 1.0f;
    // The frame is the kind number itself, so kind 10 shows frame 10.
    m_pAnimation->GotoFrame(kind);
    m_pAnimation->m_nDirection = 1;

    m_pShadow->m_pAnimation->m_nDirection = 1;
    m_pShadow->m_pAnimation->m_dwAlpha = kShadowAlpha;
}

CItem::~CItem() {
    delete m_pAnimation;
    delete m_pShadow;
}

// A 20-wide box below the item's point. For an item at (100, 200) it spans x 90 to 110 and y 215
// to 235.
RECT CItem::PickupRect() const {
    RECT box;
    box.left = static_cast<LONG>(m_fX - 10.0f);
    box.top = static_cast<LONG>(m_fY + 15.0f);
    box.right = static_cast<LONG>(m_fX + 10.0f);
    box.bottom = static_cast<LONG>(m_fY + 35.0f);
    return box;
}

namespace {

bool Overlap(const RECT& a, const RECT& b) {
    return IsRectOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

}  // namespace

// Pushes the two items apart by 1 each per pass until their boxes stop overlapping. Only x
// changes; when x is equal, a moves left and b moves right.
void SeparateItemPair(CItem* a, CItem* b) {
    while (Overlap(a->PickupRect(), b->PickupRect())) {
        if (a->m_fX > b->m_fX) {
            a->m_fX += 1.0f;
            b->m_fX -= 1.0f;
        } else {
            a->m_fX -= 1.0f;
            b->m_fX += 1.0f;
        }
    }
}

// ---- CItemManager ------------------------------------------------------------------------

CItemManager::CItemManager()
    : m_Items(),
      m_pPopupBack(MakePopupObject(15, 5.0f, 1.0f)),
      m_pPopupFrame(MakePopupObject(63, 5.0f, 1.0f)),
      m_pPopupIconBack(MakePopupObject(12, 0.6f, 0.6f)),
      m_nPopupKind(0),
      m_pPopupIcon(new CItem(10, 0.0f, 0.0f)),
      m_bPopupShown(0),
      m_nPopupFrames(0) {
    m_pPopupIcon->m_pAnimation->m_fScaleX = 0.6f;
    m_pPopupIcon->m_pAnimation->m_fScaleY = 0.6f;
}

CItemManager::~CItemManager() {
    Clear();
    delete m_pPopupBack;
    delete m_pPopupFrame;
    delete m_pPopupIconBack;
    delete m_pPopupIcon;
}

// The manager owns the new item. The returned pointer stays valid until the item is picked up or
// Clear runs.
CItem* CItemManager::AddItem(int32_t kind, float x, float y) {
    CItem* item = new CItem(kind, x, y);
    m_Items.push_back(item);
    return item;
}

void CItemManager::Clear() {
    for (CItem* item : m_Items) {
        delete item;
    }
    m_Items.clear();
}

// A player with 0 vitality picks up nothing. Several items can be taken in one call, each with its
// own sound, and the popup then shows the last one.
void CItemManager::CheckPickup(CCharacter* player) {
    if (player == nullptr || player->m_Status.nHp == 0) {
        return;
    }
    const RECT body = player->GetWorldBodyRect();
    for (auto it = m_Items.begin(); it != m_Items.end();) {
        CItem* item = *it;
        if (!Overlap(item->PickupRect(), body)) {
            ++it;
            continue;
        }
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kPickupSound, 0);
        ApplyItem(player, item);
        // The erase comes first and its returned iterator continues the walk. The item is deleted
        // only after ApplyItem has read it.
        it = m_Items.erase(it);
        delete item;
    }
}

// The popup is armed before the lookup, so a kind with no row still shows it, named UNKNOWN, with
// no effect applied.
void CItemManager::ApplyItem(CCharacter* player, CItem* item) {
    m_nPopupKind = item->m_nKind;
    m_pPopupIcon->m_pAnimation->GotoFrame(item->m_nKind);
    m_bPopupShown = 1;
    m_nPopupFrames = kPopupFrames;

    const ItemEffect* effect = FindEffect(item->m_nKind);
    if (effect == nullptr) {
        return;
    }
    CharacterStatus& status = player->m_Status;
    // Worked case for kind 10 at 200 of 200: the maximum grows to 230, the heal gives 300 and the
    // clamp brings it back to 230.
    if (effect->grow != 0 && status.nHp == status.nMaxHp) {
        status.nMaxHp = CapMaxHp(status.nMaxHp + effect->grow);
    }
    if (effect->heal != 0) {
        status.nHp += effect->heal;
        if (status.nHp > status.nMaxHp) {
            status.nHp = status.nMaxHp;
        }
    }
    if (effect->gauge != 0) {
        status.nGauge += effect->gauge;
        if (status.nGauge >= status.nGaugeMax) {
            status.nGauge = status.nGaugeMax;
        }
    }
    status.nAttack += effect->attack;
    if (effect->maxHp != 0) {
        status.nMaxHp = CapMaxHp(status.nMaxHp + effect->maxHp);
    }
    status.nDefence += effect->defence;
    status.nStunMax += effect->stunMax;
    player->m_nAirJumpMax += effect->airJumps;
    // The experience goes through CheckLevelUp at once.
    if (effect->exp != 0) {
        player->m_nExp += effect->exp;
        player->CheckLevelUp();
    }
}

const char* CItemManager::ItemName(int32_t kind) {
    const ItemEffect* effect = FindEffect(kind);
    return effect != nullptr ? effect->name : kUnknownItemName;
}

// Visits every ordered pair, so each pair is separated twice per call, and the work grows as the
// square of the item count.
void CItemManager::SeparateItems() {
    for (CItem* a : m_Items) {
        for (CItem* b : m_Items) {
            if (b != a) {
                SeparateItemPair(a, b);
            }
        }
    }
}

void CItemManager::UpdateAndDraw() {
    const int32_t ground = g_GrobalObject.GroundY;

    for (CItem* item : m_Items) {
        const int32_t d = static_cast<int32_t>(static_cast<float>(ground) - item->m_fY);
        // Shadow scale comes from d, the item's height above the ground line. An item at rest (d =
        // -135) gives 935 * 0.00125 = 1.16875, one at the ground line gives 1.0, and the scale
        // reaches 0 at d = 800.
        const float s = static_cast<float>((800 - d) * 0.00125);
        CObject* shadow = item->m_pShadow;
        shadow->m_fX = item->m_fX - 6.25f * s + 6.0f;
        // The shadow's y stays near GroundY + 170 whatever the item's height, moving only with the
        // scale.
        shadow->m_fY = static_cast<float>(ground + 170) - 10.0f * s;
        shadow->m_pAnimation->m_fScaleX = s;
        shadow->m_pAnimation->m_fScaleY = 0.7f * s;
        StepAndDraw(shadow);
    }

    for (CItem* item : m_Items) {
        const float rest = static_cast<float>(ground + item->m_nRestHeight);
        // Falls while above its rest point. On reaching it, y snaps to the rest point and the
        // velocity is zeroed, so a resting item stays put.
        if (rest > item->m_fY) {
            item->m_fVelY += kFallGravity;
            item->m_fY = item->m_fY + item->m_fVelY - item->m_fJumpPower;
        } else {
            item->m_fY = rest;
            item->m_fVelY = 0.0f;
        }
        if (item->m_fX < static_cast<float>(g_GrobalObject.StageLeftBound)) {
            item->m_fX = static_cast<float>(g_GrobalObject.StageLeftBound);
        } else if (item->m_fX > static_cast<float>(g_GrobalObject.StageRightBound)) {
            item->m_fX = static_cast<float>(g_GrobalObject.StageRightBound);
        }
        StepAndDraw(item->m_pAnimation, item->m_fX, item->m_fY);
    }
}

void CItemManager::DropCapsule(int32_t x, int32_t y) {
    // A draw from 0 to 3 indexes kCapsuleKinds, giving one capsule kind per value.
    const int32_t r = Rand(4);
    AddItem(kCapsuleKinds[r], static_cast<float>(x), static_cast<float>(y));
}

void CItemManager::DrawPopup() {
    if (!m_bPopupShown) {
        return;
    }
    m_nPopupFrames -= 1;
    if (m_nPopupFrames < 0) {
        m_bPopupShown = 0;  // still drawn in this frame
    }
    // The popup pieces sit at fixed offsets from the camera, so the popup stays in place on screen
    // while the camera pans.
    const int32_t cx = g_GrobalObject.CameraX;
    const int32_t cy = g_GrobalObject.CameraY;
    m_pPopupBack->m_fX = static_cast<float>(cx + 140);
    m_pPopupBack->m_fY = static_cast<float>(cy - 220);
    m_pPopupFrame->m_fX = static_cast<float>(cx + 140);
    m_pPopupFrame->m_fY = static_cast<float>(cy - 220);
    m_pPopupIconBack->m_fX = static_cast<float>(cx + 180);
    m_pPopupIconBack->m_fY = static_cast<float>(cy - 209);
    m_pPopupIcon->m_fX = static_cast<float>(cx + 180);
    m_pPopupIcon->m_fY = static_cast<float>(cy - 209);

    StepAndDraw(m_pPopupBack);
    StepAndDraw(m_pPopupFrame);
    StepAndDraw(m_pPopupIconBack);
    StepAndDraw(m_pPopupIcon->m_pAnimation, m_pPopupIcon->m_fX, m_pPopupIcon->m_fY);

    // Queues the name of m_nPopupKind, which is UNKNOWN for a kind with no row.
    g_GrobalObject.QueueText(430, 54, 0xff33cc00u, ItemName(m_nPopupKind));
}
