// Items lying in the stage, their pick-up by the player, and the item-name pop-up.
#pragma once

#include <cstdint>
#include <list>

#include "compat/win32.h"

class CAnimationItem;
class CObject;
class CCharacter;

// One item on the floor: its sprite on the tools sheet and its shadow.
class CItem {
public:
    // An item of `kind` at world (x, y): the sprite sent to frame `kind`, the shadow of kind
    // 11 at half alpha, rest height 135, no falling speed, lift 5.0.
    CItem(int32_t kind, float x, float y);
    ~CItem();  // deletes the sprite, then the shadow with its sprite
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    // The pick-up box: a 20-pixel square in the middle of the 50-pixel cell.
    RECT PickupRect() const;

    int32_t m_nKind;
    CAnimationItem* m_pAnimation;
    float m_fX;  // centre line
    float m_fY;  // top edge
    int32_t m_nRestHeight;
    float m_fVelY;
    float m_fJumpPower;
    CObject* m_pShadow;
};

// What a defeated enemy of `type` is worth: the drop factor (1 for types without a value) and
// the experience per level (0 for types without a value).
int32_t DropFactor(int32_t type);
int32_t ExpForType(int32_t type);
// The item a defeated enemy leaves for the draw t (0 to 4096): the drop table chosen by the
// score, the first row whose bound (row + 1) * combo + c exceeds t; 0 when t passes them all.
int32_t DropKind(int32_t score, int32_t combo, int32_t t);

// Pushes two items apart along x, one pixel each per step, until their boxes no longer touch.
void SeparateItemPair(CItem* a, CItem* b);

class CItemManager {
public:
    CItemManager();
    ~CItemManager();  // the listed items, the three pop-up objects, the icon
    CItemManager(const CItemManager&) = delete;
    CItemManager& operator=(const CItemManager&) = delete;

    // Makes an item of `kind` at world (x, y) and appends it to the list, which owns it.
    CItem* AddItem(int32_t kind, float x, float y);
    // Deletes every listed item and empties the list.
    void Clear();

    // Picks up every item whose box touches the player's body (nothing at vitality 0).
    void CheckPickup(CCharacter* player);
    // Starts the pop-up for the item and applies its effect to the player.
    void ApplyItem(CCharacter* player, CItem* item);
    // The item's name as shown in the pop-up.
    static const char* ItemName(int32_t kind);

    void SeparateItems();
    // Shadows first (at the positions before this frame's fall), then the items.
    void UpdateAndDraw();

    // One of the four capsules, chosen by one random draw, at world (x, y).
    void DropCapsule(int32_t x, int32_t y);

    // The pop-up's frame while m_bPopupShown is set: counts it down, places the backdrops and
    // the icon at the camera point, steps and draws them and queues the item's name.
    void DrawPopup();

    std::list<CItem*> m_Items;
    CObject* m_pPopupBack;
    CObject* m_pPopupFrame;
    CObject* m_pPopupIconBack;
    int32_t m_nPopupKind;
    CItem* m_pPopupIcon;
    BYTE m_bPopupShown;
    int32_t m_nPopupFrames;
};
