/*
 * Looks up frame entries by id and loads one of them into a sprite.
 */
#include "framework/FrameTable.h"

#include "framework/AnimationBase.h"

const FrameEntry* FrameTable::Find(int32_t id) const {
    // A linear scan that returns the first match, so in a table with a repeated id the later row
    // is never used.
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].id == id) {
            return &entries[i];
        }
    }
    return nullptr;
}

void ApplyFrameEntry(CAnimationBase& sprite, const FrameTable& table, int32_t id) {
    const FrameEntry* entry = table.Find(id);
    if (entry == nullptr) {
        // Not ours: the sprite keeps its countdown, next frame, cell, sheet, pose and colour.
        return;
    }
    // With base wait 2, Nokonoko's Rel(0, 20, ...) loads a countdown of 22, while Abs(760, 35,
    // ...) loads 35.
    sprite.m_nWait = entry->relative ? sprite.m_nBaseWait + entry->wait : entry->wait;
    sprite.m_nNextFrame = entry->next;
    sprite.SetCell(entry->col, entry->row);
    if (entry->sheet != 0) {
        sprite.m_nSheet = entry->sheet;
    }
    if (entry->pose != -1) {
        sprite.m_nPose = entry->pose;
    }
    if (entry->setsAlpha) {
        sprite.m_dwAlpha = entry->alpha;
    }
}
