// The running stage: the fighters with the battle HUD, the status panel, the stage font,
// the background, the items, the progress of the area script and the state of the pause
// menu, game over and the ending's balloon. One frame of the stage runs its passes in a
// fixed order.
#pragma once

#include <cstdint>
#include <list>

#include "compat/win32.h"
#include "framework/DrawText.h"
#include "stage/BackGround.h"
#include "stage/BattleInfoPanel.h"
#include "stage/ItemManager.h"
#include "stage/StatusPanel.h"

class CCharacter;
class CCharacterNamePanel;
class CObject;

// The fighter list. It owns its fighters: whatever is still listed when it is destroyed is
// deleted with it.
class CCharacterList : public std::list<CCharacter*> {
public:
    CCharacterList() = default;
    ~CCharacterList();
    CCharacterList(const CCharacterList&) = delete;
    CCharacterList& operator=(const CCharacterList&) = delete;

    // Deletes every listed fighter and empties the list.
    void DeleteAll();
};

class CCharacterManager {
public:
    CCharacterManager();
    // The battle HUD goes first, then the fighters still listed.
    ~CCharacterManager();
    CCharacterManager(const CCharacterManager&) = delete;
    CCharacterManager& operator=(const CCharacterManager&) = delete;

    CCharacterList m_Characters;  // the player first, then the enemies in the order added
    int32_t m_nNextId;            // id for the next spawned enemy; 0 at construction
    CBattleInfoPanel m_BattleInfoPanel;
};

class CStageManager {
public:
    // Builds the members in order, then the four interface sprites; area, step and step
    // timer 0. The game screen runs the first stage start.
    CStageManager();
    ~CStageManager();
    CStageManager(const CStageManager&) = delete;
    CStageManager& operator=(const CStageManager&) = delete;

    // One whole frame of the running stage: open the frame, the pick-up, the update passes
    // (or the freeze-all update), the pop-up, items, shadows, fighters, removal, sparks, the
    // HUD, the game-over band, the balloon, and close the frame.
    void Frame();

    // The first listed fighter with id 0, or null.
    CCharacter* FindPlayer();
    // The first listed fighter with `id`, or null.
    CCharacter* FindCharacter(int32_t id);
    // The first listed fighter whose team is not 0, or null.
    CCharacter* FindFirstEnemy();
    // The number of listed fighters whose team is not 0.
    int32_t CountEnemies();

    // Update passes.
    bool IsFreezeActive();
    void UpdateFreeze();
    void RecordStickHistory();
    void ApplyPushWaves();
    void SeparateCharacters();
    void ResolveAttacks();
    void UpdateMotion();
    void UpdateBehaviours();
    void StepAnimations();
    void TickHitTimers();

    // Drawing passes.
    void DrawShadows();
    void DrawCharacters();
    void RemoveDefeated(CItemManager* items);
    void DrawAttackEffects();
    // The HUD pass: the player's and its target's panels, then the go arrow while the way
    // to the next area is open.
    void DrawBattleInfo();
    void DrawGameOverBand();
    void DrawBalloon();

    // Fighter creation.
    void CreatePlayer(int32_t type);
    void SpawnCharacter(int32_t type, int32_t x, int32_t y, int32_t baseLevel);

    // Stage flow, the area scripts and the ending.
    void UpdateStageFlow();
    void RunStage1();
    void RunStage2();
    void RunStage3();
    void RunStage4();
    void RunStage5();
    void RunStage6();
    void RunStage7();
    void RunStage8();
    void RunStage9();
    void RunStage10();
    void RunEnding();

    CCharacterManager m_CharacterManager;
    CStatusPanel m_StatusPanel;
    CDrawText m_DrawText;
    int32_t m_nMusicId;  // the area music now playing; no sound before any area started one
    CBackGround m_BackGround;
    CItemManager m_ItemManager;
    int32_t m_nArea;  // 0 start of the run, 1-10 the areas, 11 the ending
    int32_t m_nStep;
    int32_t m_nStepTimer;
    CObject* m_pGoArrow;      // kind 100 at 2 x 2
    CObject* m_pOverlay;      // kind 12; each user sets its scale
    CObject* m_pPauseCursor;  // kind 120 at 0.5 x 0.5
    int32_t m_nPauseCursor;
    int32_t m_nPauseChoice;  // 0 none, 1 continue, 2 restart, 3 title, 4 end the game
    BYTE m_bPause;
    BYTE m_bGameOver;
    CObject* m_pBalloon;                  // kind 12 at 8 x 4
    CCharacterNamePanel* m_pBalloonFace;  // borrowed
    int32_t m_nBalloonX;                  // relative to the camera point
    int32_t m_nBalloonY;
    BYTE m_bBalloon;
};

// The id of no sound: the music id before any area has started its music.
constexpr int32_t kNoMusic = -1;

// Inclusive rectangle test: rectangles that share only an edge or a corner overlap.
bool IsRectOverlap(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2, int32_t top2,
                   int32_t right2, int32_t bottom2);

// Pushes the two fighters apart one pixel each at a time until their world body boxes no
// longer overlap, unless the pair is exempt.
void SeparateBodies(CCharacter* first, CCharacter* second);

// Holds the fighter within the stage bounds; the player may pass the right bound while the
// way to the next area is open.
void ClampToStage(CCharacter* fighter);
