// The sprite classes that are not fighters, each with its frame table.
#pragma once

#include <cstdint>

#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// The tables, for the classes below and for whoever needs to read them.
extern const FrameTable g_ObjectFrames;
extern const FrameTable g_ItemFrames;
extern const FrameTable g_CharacterNamePanelFrames;
extern const FrameTable g_BackGroundFrames;
extern const FrameTable g_AttackEffectFrames;

// Every CObject: HUD, icons, shadows, cursors, arrows, digits, the dizzy star, the push wave.
class CAnimationObject : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

// Items on the floor and item icons.
class CAnimationItem : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

// Name labels, one row per fighter type.
class CAnimationCharacterNamePanel : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

// Stage background pictures: one cell the size of the whole picture.
class CAnimationBackGround : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
    // Chooses background picture 1-8 (defined with the stage background).
    void SetType(int32_t picture);
};

// Hit sparks, guard sparks and super effects; each sequence ends in frame -1.
class CAnimationAttackEffect : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};
