/*
 * Holds the frame tables of the sprites that are not fighters (tools-sheet objects, items, name
 * labels, backgrounds and hit sparks), and binds each of these sprite classes' SetFrame to its
 * table through ApplyFrameEntry. Entries use absolute countdowns and leave sheet and pose alone,
 * so these sprites keep the sheet and pose they already have. Each entry's next id chains frames
 * into loops, self-reloading holds or, for the sparks, sequences ending in -1. Ids are local to a
 * table, so the same number names different cells in different tables.
 */
#include "framework/GenericFrameTables.h"

namespace {

// A frame that holds and then reloads itself.
constexpr FrameEntry Hold(int32_t id, int32_t col, int32_t row) {
    // Worked case: Hold(11, 3, 2) loads a countdown of 65535 and next 11. After 65536 steps Update
    // reloads frame 11, so the cell never changes.
    return Abs(id, kHold, id, col, row);
}

// A frame that also sets the sprite's alpha word.
constexpr FrameEntry WithAlpha(FrameEntry entry, DWORD alpha) {
    // ApplyFrameEntry writes the alpha only for entries with setsAlpha. Frames 100 and 101 share
    // one cell and swap alpha 0 and opaque. Their countdown of 20 holds each for 21 steps, because
    // Update loads the next frame only once the countdown was already 0.
    entry.setsAlpha = true;
    entry.alpha = alpha;
    return entry;
}

// Tools sheet, 50 x 50 cells.
constexpr FrameEntry kObjectFrames[] = {
    // Single cells that hold.
    Hold(0, 0, 0),
    Hold(1, 1, 0),
    Hold(2, 2, 0),
    Hold(3, 3, 0),
    Hold(4, 0, 1),
    Hold(5, 1, 1),
    Hold(6, 2, 1),
    Hold(7, 3, 1),
    Hold(8, 0, 2),
    Hold(9, 1, 2),
    Hold(10, 2, 2),
    Hold(11, 3, 2),  // 11: shadow
    Hold(12, 4, 0),
    Hold(13, 5, 0),
    Hold(14, 6, 0),
    Hold(15, 7, 0),
    Hold(16, 8, 0),
    Hold(17, 9, 0),
    Hold(18, 10, 0),
    Hold(19, 11, 0),
    Hold(20, 0, 3),
    Hold(28, 7, 1),
    // Digits 0-9.
    Hold(30, 0, 6),
    Hold(31, 1, 6),
    Hold(32, 2, 6),
    Hold(33, 3, 6),
    Hold(34, 4, 6),
    Hold(35, 5, 6),
    Hold(36, 6, 6),
    Hold(37, 7, 6),
    Hold(38, 8, 6),
    Hold(39, 9, 6),
    Hold(50, 6, 3),
    Hold(61, 12, 0),
    Hold(62, 12, 3),
    Hold(63, 13, 3),
    Hold(80, 0, 7),
    Hold(81, 1, 7),
    Hold(82, 2, 7),
    Hold(83, 0, 8),
    Hold(84, 1, 8),
    Hold(85, 2, 8),
    Hold(86, 3, 7),
    Hold(87, 4, 7),
    Hold(130, 13, 0),
    Hold(131, 14, 0),
    Hold(150, 0, 4),
    Hold(162, 12, 4),
    Hold(173, 10, 5),
    // Loops.
    Abs(21, 3, 22, 1, 3),
    Abs(22, 3, 21, 2, 3),
    // The dizzy star.
    Abs(24, 10, 25, 3, 3),
    Abs(25, 10, 26, 4, 3),
    Abs(26, 10, 24, 5, 3),
    Abs(51, 3, 52, 7, 3),
    Abs(52, 3, 53, 8, 3),
    Abs(53, 3, 54, 9, 3),
    Abs(54, 3, 51, 10, 3),
    // Arrows.
    Abs(70, 10, 71, 4, 1),
    Abs(71, 10, 72, 5, 1),
    Abs(72, 10, 70, 6, 1),
    Abs(90, 10, 91, 4, 2),
    Abs(91, 10, 92, 5, 2),
    Abs(92, 20, 90, 6, 2),
    // The "go" arrow blinks: same cell, off then on.
    WithAlpha(Abs(100, 20, 101, 7, 2), 0x00000000u),
    WithAlpha(Abs(101, 20, 100, 7, 2), 0xff000000u),
    // The push wave.
    Abs(110, 1, 111, 6, 7),
    Abs(111, 1, 112, 7, 7),
    Abs(112, 1, 110, 8, 7),
    // Menu and pause cursor.
    Abs(120, 5, 121, 6, 8),
    Abs(121, 5, 122, 7, 8),
    Abs(122, 5, 123, 8, 8),
    Abs(123, 5, 120, 9, 8),
};

// Tools sheet, 50 x 50 cells; two frames per item kind.
constexpr FrameEntry kItemFrames[] = {
    Abs(10, 15, 11, 0, 9),   Abs(11, 1, 10, 1, 9),     Abs(20, 3, 21, 0, 10),   Abs(21, 3, 22, 1, 10),
    Abs(22, 3, 20, 2, 10),   Abs(30, 29, 31, 0, 11),   Abs(31, 1, 30, 1, 11),   Hold(40, 0, 12),
    Hold(50, 1, 12),         Abs(60, 1, 61, 3, 12),    Abs(61, 1, 60, 2, 12),   Abs(70, 20, 71, 2, 9),
    Abs(71, 1, 70, 3, 9),    Abs(80, 8, 81, 0, 13),    Abs(81, 1, 80, 1, 13),   Abs(90, 12, 91, 0, 14),
    Abs(91, 1, 90, 4, 14),   Abs(100, 12, 101, 1, 14), Abs(101, 1, 100, 4, 14), Abs(110, 12, 111, 2, 14),
    Abs(111, 1, 110, 4, 14), Abs(120, 12, 121, 3, 14), Abs(121, 1, 120, 4, 14), Abs(130, 20, 131, 5, 11),
    Abs(131, 1, 130, 6, 11), Abs(140, 20, 141, 5, 12), Abs(141, 1, 140, 6, 12), Abs(150, 24, 151, 5, 13),
    Abs(151, 1, 150, 6, 13), Abs(160, 14, 161, 5, 14), Abs(161, 1, 160, 6, 14), Abs(170, 14, 171, 7, 11),
    Abs(171, 1, 170, 8, 11), Abs(180, 4, 181, 7, 12),  Abs(181, 1, 180, 8, 12), Abs(190, 5, 191, 7, 13),
    Abs(191, 1, 190, 8, 13), Abs(200, 1, 201, 7, 14),  Abs(201, 1, 200, 8, 14),
};

// Label sheet, 250 x 60 cells: one row per fighter type.
constexpr FrameEntry kCharacterNamePanelFrames[] = {
    Hold(0, 0, 0),   Hold(1, 0, 1),   Hold(2, 0, 2),   Hold(3, 0, 3), Hold(4, 0, 4),
    Hold(5, 0, 5),   Hold(6, 0, 6),   Hold(7, 0, 7),   Hold(8, 0, 8), Hold(9, 0, 9),
    Hold(10, 0, 10), Hold(11, 0, 11), Hold(12, 0, 12),
};

// One cell as large as the picture.
constexpr FrameEntry kBackGroundFrames[] = {
    Hold(0, 0, 0),
};

// Spark sheet, 150 x 150 cells; every sequence ends in -1 (finished, not drawn).
constexpr FrameEntry kAttackEffectFrames[] = {
    Abs(10, 5, 11, 1, 0),
    Abs(11, 5, 12, 1, 1),
    Abs(12, 5, -1, 1, 2),
    Abs(20, 6, 21, 2, 0),
    Abs(21, 6, 22, 2, 1),
    Abs(22, 5, -1, 2, 2),
    Abs(30, 5, 31, 2, 3),
    Abs(31, 5, 32, 2, 4),
    Abs(32, 5, -1, 2, 5),
    // The super effect.
    Abs(40, 5, 41, 4, 0),
    Abs(41, 5, 42, 4, 1),
    Abs(42, 5, -1, 4, 2),
    // The guard spark.
    Abs(50, 5, 51, 3, 0),
    Abs(51, 5, 52, 3, 1),
    Abs(52, 5, -1, 3, 2),
    Abs(60, 10, 61, 0, 3),
    Abs(61, 7, 62, 0, 4),
    Abs(62, 4, -1, 0, 5),
    Abs(70, 5, 71, 5, 0),
    Abs(71, 5, 72, 5, 1),
    Abs(72, 4, -1, 5, 2),
};

}  // namespace

// Object ids are the kind a CObject requests in its constructor, for example 11 for the shadow.
const FrameTable g_ObjectFrames = MakeFrameTable(kObjectFrames);
// Item frame 10 is a two-frame loop (countdown 15, then 1), unlike object frame 10, which is a
// hold.
const FrameTable g_ItemFrames = MakeFrameTable(kItemFrames);
// The frame id equals the fighter type, 0 to 12, and the row of its 250 x 60 label.
const FrameTable g_CharacterNamePanelFrames = MakeFrameTable(kCharacterNamePanelFrames);
const FrameTable g_BackGroundFrames = MakeFrameTable(kBackGroundFrames);
// A spark that reaches -1 finds no entry, so nothing is loaded: m_nFrame stays -1 and Draw returns
// without drawing. For example, frame 10 runs 10, 11, 12 with countdown 5, each shown for 6 steps,
// and then goes to -1.
const FrameTable g_AttackEffectFrames = MakeFrameTable(kAttackEffectFrames);

void CAnimationObject::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, g_ObjectFrames, id);
}

void CAnimationItem::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, g_ItemFrames, id);
}

void CAnimationCharacterNamePanel::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, g_CharacterNamePanelFrames, id);
}

void CAnimationBackGround::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, g_BackGroundFrames, id);
}

void CAnimationAttackEffect::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, g_AttackEffectFrames, id);
}
