/*
 * Holds the ten area scripts as constant data and runs them one step per call. Each
 * CStageManager::RunStageN passes its AreaScript to RunAreaScript. That function picks the
 * four-wave or one-wave step list by waveCount and performs the step that stage.m_nStep indexes.
 * Steps read and change the stage's m_nStep, m_nStepTimer, m_nMusicId, background and item
 * manager, and the WalkOut step hands over to EnterArea for the following area. Waves are flat
 * entry lists that RunEntries walks, spawning fighters and drawing one Rand(kChanceRange) per
 * chance entry it reaches.
 */
#include "stage/AreaScripts.h"

#include <algorithm>
#include <iterator>

#include "fighters/Character.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/StageManager.h"

namespace {

// ---- Items placed at each area's entry -----------------------------------------------------

constexpr ItemPlacement kArea1Items[] = {
    {kItemGenshiNiku, -500, 1000}, {kItemOnigiri, -600, 1100}, {kItemOnigiri, -700, 1200}};
// Each placement is added on the Entry step as kind, x and y, with x and y converted to float.
// Area 4 places no items.
constexpr ItemPlacement kArea2Items[] = {{kItemGenshiNiku, 500, 1200}};
constexpr ItemPlacement kArea3Items[] = {{kItemOnigiri, 500, 1200}, {kItemOnigiri, 600, 1200}};
constexpr ItemPlacement kArea5Items[] = {{kItemGenshiNiku, 500, 1200}, {kItemGenshiNiku, 600, 1200}};
// Areas 6 to 10 share their two potions.
constexpr ItemPlacement kPortionItems[] = {{kItemPortion, 500, 1200}, {kItemPortion, 600, 1200}};

// ---- Waves ---------------------------------------------------------------------------------

// Area 1. The second CONTAC of wave 1 can only come after the first one came: the first
// chance's block holds the first CONTAC, the second chance and the second CONTAC.
constexpr WaveEntry kArea1Wave1[] = {SpawnEntry(kTypeKuribo, 0, 5), ChanceEntry(10, 3), ContacEntry(1),
                                     ChanceEntry(10, 1), ContacEntry(1)};
// SpawnEntry fixes y at 500 for every ordinary fighter, so only x, level and count vary between
// entries.
constexpr WaveEntry kArea1Wave2[] = {SpawnEntry(kTypeKuribo, -500, 7), SpawnEntry(kTypeKuribo, 1500, 1)};
constexpr WaveEntry kArea1Wave3[] = {SpawnEntry(kTypeKuribo, -500, 7), SpawnEntry(kTypeNokonoko, 1500, 8)};
constexpr WaveEntry kArea1Wave4[] = {SpawnEntry(kTypeKuribo, 500, 5), SpawnEntry(kTypeKuribo, 500, 4),
                                     SpawnEntry(kTypeKuribo, 500, 3), SpawnEntry(kTypeKuribo, 500, 4),
                                     SpawnEntry(kTypeKuribo, 500, 5)};

// Area 2.
constexpr WaveEntry kArea2Wave1[] = {SpawnEntry(kTypeKurofuku, -100, 3), SpawnEntry(kTypeKurofuku, -100, 5)};
// A count of 2 spawns two KUROFUKU at the same x and level, one after the other in the same call.
constexpr WaveEntry kArea2Wave2[] = {SpawnEntry(kTypeKurofuku, -100, 4, 2)};
// The CONTAC of level 5 appears only when the draw is below 40. With no else block, a miss spawns
// nothing.
constexpr WaveEntry kArea2Wave3[] = {SpawnEntry(kTypeKuribo, -500, 10), SpawnEntry(kTypeKurofuku, 1500, 5),
                                     ChanceEntry(40, 1), ContacEntry(5)};
constexpr WaveEntry kArea2Wave4[] = {SpawnEntry(kTypeKurofuku, 1500, 7, 3), ChanceEntry(20, 1),
                                     ContacEntry(1)};

// Area 3.
constexpr WaveEntry kArea3Wave1[] = {SpawnEntry(kTypeTolvanboy, -100, 9)};
constexpr WaveEntry kArea3Wave2[] = {SpawnEntry(kTypeKurofuku, -100, 9, 2)};
constexpr WaveEntry kArea3Wave3[] = {SpawnEntry(kTypeKuribo, -500, 7), SpawnEntry(kTypeKurofuku, 1500, 7),
                                     ChanceEntry(40, 1), ContacEntry(1)};
constexpr WaveEntry kArea3Wave4[] = {SpawnEntry(kTypeKurofuku, 1500, 7), SpawnEntry(kTypeKuribo, 1500, 7),
                                     SpawnEntry(kTypeKurofuku, -1500, 7), SpawnEntry(kTypeKuribo, -1500, 7),
                                     SpawnEntry(kTypeKuribo, -1500, 7)};

// Area 4: exactly one of NANGIEF, HONEKAWA or five CONTAC; the second draw only when the first
// one fails.
constexpr WaveEntry kArea4Wave1[] = {ChanceEntry(80, 1, 3), SpawnEntry(kTypeNangief, -100, 10),
                                     ChanceEntry(80, 1, 1), SpawnEntry(kTypeHonekawa, -100, 9),
                                     ContacEntry(1, 5)};

// Area 5.
constexpr WaveEntry kArea5Wave1[] = {SpawnEntry(kTypeTolvanboy, -100, 8),
                                     SpawnEntry(kTypeNangief, -100, 8),
                                     SpawnEntry(kTypeKuribo, -100, 8),
                                     SpawnEntry(kTypeKurofuku, -100, 8),
                                     SpawnEntry(kTypeNokonoko, 1500, 8),
                                     ChanceEntry(20, 1),
                                     ContacEntry(1)};
constexpr WaveEntry kArea5Wave2[] = {SpawnEntry(kTypeKurofuku, -100, 10, 2)};
constexpr WaveEntry kArea5Wave3[] = {SpawnEntry(kTypeKuribo, -500, 10), SpawnEntry(kTypeKurofuku, 1500, 10)};
constexpr WaveEntry kArea5Wave4[] = {SpawnEntry(kTypeKurofuku, 1500, 8),
                                     SpawnEntry(kTypeKuribo, 1500, 7),
                                     SpawnEntry(kTypeKurofuku, -1500, 8),
                                     SpawnEntry(kTypeKuribo, -1500, 7),
                                     SpawnEntry(kTypeKuribo, -1500, 6),
                                     ChanceEntry(20, 1),
                                     ContacEntry(1)};

// Area 6. Its third wave may bring a CONTAC of base level 10.
constexpr WaveEntry kArea6Wave1[] = {SpawnEntry(kTypeTolvanboy, -100, 9),
                                     SpawnEntry(kTypeKurofuku, -100, 9, 2)};
// Three KUROFUKU at the same x, with levels 9, 8 and 7.
constexpr WaveEntry kArea6Wave2[] = {SpawnEntry(kTypeKurofuku, -100, 9), SpawnEntry(kTypeKurofuku, -100, 8),
                                     SpawnEntry(kTypeKurofuku, -100, 7)};
constexpr WaveEntry kArea6Wave3[] = {SpawnEntry(kTypeTolvanboy, -500, 9), SpawnEntry(kTypeKurofuku, 1500, 10),
                                     ChanceEntry(20, 1), ContacEntry(10)};
constexpr WaveEntry kArea6Wave4[] = {SpawnEntry(kTypeKurofuku, 1500, 10),
                                     SpawnEntry(kTypeKurofuku, -1500, 10)};

// Area 7. The two chance draws of wave 4 are independent: both are always taken.
constexpr WaveEntry kArea7Wave1[] = {SpawnEntry(kTypeNangief, -100, 9, 3)};
constexpr WaveEntry kArea7Wave2[] = {SpawnEntry(kTypeKurofuku, -100, 9, 2)};
constexpr WaveEntry kArea7Wave3[] = {SpawnEntry(kTypeKuribo, -500, 9), SpawnEntry(kTypeKurofuku, 1500, 9)};
constexpr WaveEntry kArea7Wave4[] = {SpawnEntry(kTypeKurofuku, 1500, 5),
                                     SpawnEntry(kTypeKuribo, 1500, 6),
                                     SpawnEntry(kTypeNokonoko, 1500, 7),
                                     SpawnEntry(kTypeKurofuku, -1500, 6),
                                     SpawnEntry(kTypeKuribo, -1500, 5),
                                     SpawnEntry(kTypeKuribo, -1500, 4),
                                     ChanceEntry(30, 1),
                                     ContacEntry(1),
                                     ChanceEntry(30, 1),
                                     ContacEntry(1)};

// Area 8.
constexpr WaveEntry kArea8Wave1[] = {SpawnEntry(kTypeTolvanboy, -100, 9, 5)};

// Area 9: the same four KUROFUKU in every wave.
constexpr WaveEntry kArea9Wave[] = {SpawnEntry(kTypeKurofuku, -100, 10, 4)};

// Area 10. Wave 4 brings thirteen fighters in one frame.
constexpr WaveEntry kArea10Wave1[] = {SpawnEntry(kTypeTolvanboy, -100, 10),
                                      SpawnEntry(kTypeNokonoko, 1500, 10, 2)};
constexpr WaveEntry kArea10Wave2[] = {SpawnEntry(kTypeNangief, -100, 9, 5)};
// All eight KUROFUKU come at x 1500 in the single frame that runs this wave.
constexpr WaveEntry kArea10Wave3[] = {SpawnEntry(kTypeKurofuku, 1500, 9, 8)};
constexpr WaveEntry kArea10Wave4[] = {SpawnEntry(kTypeKuribo, 1500, 9),
                                      SpawnEntry(kTypeKuribo, 1500, 10),
                                      SpawnEntry(kTypeKuribo, 1500, 9),
                                      SpawnEntry(kTypeKuribo, 1500, 10),
                                      SpawnEntry(kTypeKuribo, 1500, 9),
                                      SpawnEntry(kTypeKuribo, 1500, 10),
                                      SpawnEntry(kTypeKuribo, 1500, 9),
                                      SpawnEntry(kTypeKuribo, 1500, 10),
                                      SpawnEntry(kTypeKuribo, 1500, 9),
                                      SpawnEntry(kTypeKuribo, 1500, 10),
                                      ContacEntry(1, 3)};

// Deduces N from the array, so each Wave's count matches its list.
template <size_t N>
constexpr Wave W(const WaveEntry (&entries)[N]) {
    return {entries, N};
}

// Fills waves 1 to 3 of the one-wave areas. The one-wave steps have no Wave step, so these are
// never run, and a count of 0 would run no entry anyway.
constexpr Wave kNoWave{nullptr, 0};

// ---- The two shapes of a script ------------------------------------------------------------

constexpr ScriptStep kFourWaveSteps[] = {
    {ScriptStep::Entry, 0, 0, 0},   {ScriptStep::TimedWait, 0, 1000, 950},
    {ScriptStep::Wave, 1, 0, 0},    {ScriptStep::TimedWait, 0, 2000, 1950},
    {ScriptStep::Wave, 2, 0, 0},    {ScriptStep::TimedWait, 0, 2000, 1950},
    {ScriptStep::Wave, 3, 0, 0},    {ScriptStep::ClearWait, 0, 0, 0},
    {ScriptStep::WayOpen, 0, 0, 0}, {ScriptStep::WalkOut, 0, 0, 0}};

// Goes from Entry straight to ClearWait. A one-wave area therefore spawns only wave 0, together
// with its items, and has no timed steps.
constexpr ScriptStep kOneWaveSteps[] = {{ScriptStep::Entry, 0, 0, 0},
                                        {ScriptStep::ClearWait, 0, 0, 0},
                                        {ScriptStep::WayOpen, 0, 0, 0},
                                        {ScriptStep::WalkOut, 0, 0, 0}};

// Runs entries [begin, end) of a wave.
void RunEntries(CStageManager& stage, const WaveEntry* entries, size_t begin, size_t end) {
    // Example, area 4, wave 1. The chance at 0 (80, 1, 3) gives thenBegin 1, elseBegin 2 and after
    // 5. A draw below 80 spawns NANGIEF. Otherwise [2, 5) runs, where the chance at 2 (80, 1, 1)
    // spawns HONEKAWA on a draw below 80, or else five CONTAC. Either way, i then jumps to 5.
    size_t i = begin;
    while (i < end) {
        const WaveEntry& entry = entries[i];
        if (entry.kind == WaveEntry::Spawn) {
            for (int32_t n = 0; n < entry.count; ++n) {
                // Each copy of the entry is spawned with the same type, position and level.
                stage.SpawnCharacter(entry.type, entry.x, entry.y, entry.level);
            }
            ++i;
            continue;
        }
        // One draw per chance entry reached. A chance inside a skipped block never draws.
        const bool taken = Rand(kChanceRange) < entry.chance;
        const size_t thenBegin = i + 1;
        // Both bounds are clamped to end, so a block count that overruns cannot reach past the
        // enclosing block. In area 1, wave 1, the chance at 1 (10, 3) runs [2, 5) when taken: the
        // first CONTAC, the chance at 3 and the entry at 4 that this chance guards. When not
        // taken, it runs the empty [5, 5).
        const size_t elseBegin = std::min(thenBegin + static_cast<size_t>(entry.thenCount), end);
        const size_t after = std::min(elseBegin + static_cast<size_t>(entry.elseCount), end);
        if (taken) {
            RunEntries(stage, entries, thenBegin, elseBegin);
        } else {
            RunEntries(stage, entries, elseBegin, after);
        }
        // Moves past both blocks, whichever one ran.
        i = after;
    }
}

}  // namespace

// clang-format off
const AreaScript kAreaScripts[kAreaCount] = {
    // picture, music, music before the items, items, waves
    {2, 204, false, kArea1Items, std::size(kArea1Items),
     {W(kArea1Wave1), W(kArea1Wave2), W(kArea1Wave3), W(kArea1Wave4)}, 4},
    {5, 201, false, kArea2Items, std::size(kArea2Items),
     {W(kArea2Wave1), W(kArea2Wave2), W(kArea2Wave3), W(kArea2Wave4)}, 4},
    {1, 209, false, kArea3Items, std::size(kArea3Items),
     {W(kArea3Wave1), W(kArea3Wave2), W(kArea3Wave3), W(kArea3Wave4)}, 4},
    {2, 203, false, nullptr, 0,
     {W(kArea4Wave1), kNoWave, kNoWave, kNoWave}, 1},
    {3, 202, false, kArea5Items, std::size(kArea5Items),
     {W(kArea5Wave1), W(kArea5Wave2), W(kArea5Wave3), W(kArea5Wave4)}, 4},
    {6, 208, false, kPortionItems, std::size(kPortionItems),
     {W(kArea6Wave1), W(kArea6Wave2), W(kArea6Wave3), W(kArea6Wave4)}, 4},
    {2, 205, false, kPortionItems, std::size(kPortionItems),
     {W(kArea7Wave1), W(kArea7Wave2), W(kArea7Wave3), W(kArea7Wave4)}, 4},
    {1, 209, true, kPortionItems, std::size(kPortionItems),
     {W(kArea8Wave1), kNoWave, kNoWave, kNoWave}, 1},
    {5, 204, true, kPortionItems, std::size(kPortionItems),
     {W(kArea9Wave), W(kArea9Wave), W(kArea9Wave), W(kArea9Wave)}, 4},
    {7, 205, false, kPortionItems, std::size(kPortionItems),
     {W(kArea10Wave1), W(kArea10Wave2), W(kArea10Wave3), W(kArea10Wave4)}, 4},
};
// clang-format on

const ScriptShape kFourWaveShape{kFourWaveSteps, std::size(kFourWaveSteps)};
// Counts come from std::size, so a step added to either list is reached and still bounded by the
// check in RunAreaScript.
const ScriptShape kOneWaveShape{kOneWaveSteps, std::size(kOneWaveSteps)};

void RunWave(CStageManager& stage, const Wave& wave) {
    // With a null list and a count of 0, the loop in RunEntries does not run.
    RunEntries(stage, wave.entries, 0, wave.count);
}

void StartAreaMusic(CStageManager& stage, int32_t music) {
    // Stops the previous id only when the engine reports it playing. Calling this with the id
    // already in m_nMusicId restarts that music.
    if (VELMARON(MusicIsPlayingWav)(g_pMusic->m_Handle, stage.m_nMusicId)) {
        VELMARON(MusicStopWav)(g_pMusic->m_Handle, stage.m_nMusicId);
    }
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, music, 0);
    stage.m_nMusicId = music;
}

void NextStep(CStageManager& stage) {
    ++stage.m_nStep;
    // Each step measures its wait from this reset.
    stage.m_nStepTimer = 0;
}

void RunAreaScript(CStageManager& stage, const AreaScript& script) {
    // Any waveCount other than 1 selects the four-wave steps.
    const ScriptShape& shape = script.waveCount == 1 ? kOneWaveShape : kFourWaveShape;
    // A step index outside the chosen list does nothing, and the frame returns without changing
    // any state.
    if (stage.m_nStep < 0 || static_cast<size_t>(stage.m_nStep) >= shape.count) {
        return;
    }
    const ScriptStep& step = shape.steps[stage.m_nStep];
    switch (step.kind) {
        case ScriptStep::Entry:
            stage.m_BackGround.SetPicture(script.picture);
            // Areas 8 and 9 start their music before their items and first wave. The others start
            // it after wave 0 has spawned.
            if (script.musicBeforeItems) {
                StartAreaMusic(stage, script.music);
            }
            for (size_t i = 0; i < script.itemCount; ++i) {
                const ItemPlacement& item = script.items[i];
                stage.m_ItemManager.AddItem(item.kind, static_cast<float>(item.x),
                                            static_cast<float>(item.y));
            }
            // Wave 0 spawns in the same frame as the items and the background change.
            RunWave(stage, script.waves[0]);
            if (!script.musicBeforeItems) {
                StartAreaMusic(stage, script.music);
            }
            NextStep(stage);
            break;
        case ScriptStep::Wave:
            // step.wave is 1, 2 or 3 in the four-wave list, indexing waves[] directly.
            RunWave(stage, script.waves[step.wave]);
            NextStep(stage);
            break;
        case ScriptStep::TimedWait:
            // With limit 1000 and shortcut 950, clearing the field at timer 300 sets the timer to
            // 950, so the next wave comes as soon as the timer exceeds 1000. If enemies remain,
            // the timer must reach past 1000 on its own. Once the timer is at or above the
            // shortcut, it is not changed again.
            if (stage.m_nStepTimer < step.shortcut && stage.CountEnemies() == 0) {
                stage.m_nStepTimer = step.shortcut;
            }
            if (stage.m_nStepTimer > step.limit) {
                NextStep(stage);
            }
            break;
        case ScriptStep::ClearWait:
            // There is no time limit: the step waits as long as any enemy is counted.
            if (stage.CountEnemies() == 0) {
                NextStep(stage);
            }
            break;
        case ScriptStep::WayOpen:
            // The timer counts from the reset made by ClearWait's NextStep, so the way opens once
            // it exceeds 20.
            if (stage.m_nStepTimer > kWayOpenDelay) {
                g_GrobalObject.StageExitOpen = 1;
                // m_nStep is advanced by hand, so the timer is not reset here as NextStep would
                // reset it.
                ++stage.m_nStep;
            }
            break;
        case ScriptStep::WalkOut: {
            // With no player found, the step simply repeats on the next frame.
            CCharacter* player = stage.FindPlayer();
            if (player != nullptr &&
                player->m_fX > static_cast<float>(g_GrobalObject.StageRightBound + kWalkOutMargin)) {
                // EnterArea receives m_nArea + 1.
                EnterArea(stage, stage.m_nArea + 1);
            }
            break;
        }
    }
}

void CStageManager::RunStage1() {
    // Each RunStageN uses one fixed entry, with RunStage1 at index 0 through RunStage10 at index
    // 9.
    RunAreaScript(*this, kAreaScripts[0]);
}
void CStageManager::RunStage2() {
    RunAreaScript(*this, kAreaScripts[1]);
}
void CStageManager::RunStage3() {
    RunAreaScript(*this, kAreaScripts[2]);
}
void CStageManager::RunStage4() {
    RunAreaScript(*this, kAreaScripts[3]);
}
void CStageManager::RunStage5() {
    RunAreaScript(*this, kAreaScripts[4]);
}
void CStageManager::RunStage6() {
    RunAreaScript(*this, kAreaScripts[5]);
}
void CStageManager::RunStage7() {
    RunAreaScript(*this, kAreaScripts[6]);
}
void CStageManager::RunStage8() {
    RunAreaScript(*this, kAreaScripts[7]);
}
void CStageManager::RunStage9() {
    RunAreaScript(*this, kAreaScripts[8]);
}
void CStageManager::RunStage10() {
    RunAreaScript(*this, kAreaScripts[9]);
}
