// A stage manager on the fake engine, started as the game screen starts a stage, with helpers
// that drive the stage flow frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw_preview.h"
#include "fake_engine.h"
#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/AreaScripts.h"
#include "stage/ItemManager.h"
#include "stage/StageManager.h"

namespace stageflow_test {

using draw_preview::Below;
using draw_preview::DrawsAfterSeed;
using draw_preview::SeedBefore;

class StageFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSprite = g_pSprite;
        m_previousDevice = g_pD3DDevice;
        g_pSprite = fake::Sprite();
        g_pD3DDevice = fake::Device();
        g_nGameOverCount = 0;
        m_stage = std::make_unique<CStageManager>();
    }

    void TearDown() override {
        m_stage.reset();
        g_GrobalObject.ClearTextQueue();
        g_nGameOverCount = 0;
        g_pSprite = m_previousSprite;
        g_pD3DDevice = m_previousDevice;
    }

    CStageManager& S() { return *m_stage; }

    // What the game screen's stage start does, in its order.
    void StartStage(int32_t type) {
        CStageManager& s = *m_stage;
        s.m_nArea = 0;
        s.m_nStep = 0;
        s.m_nStepTimer = 0;
        s.m_CharacterManager.m_Characters.DeleteAll();
        s.m_ItemManager.Clear();
        s.CreatePlayer(type);
        if (s.m_DrawText.m_pFont != nullptr) {
            VELMARON(Text2DDestructor)(&s.m_DrawText.m_pFont->m_Handle);
            delete s.m_DrawText.m_pFont;
        }
        s.m_DrawText.m_pFont = new VelmaronDll::CText2D();
        VELMARON(Text2DConstructor)(&s.m_DrawText.m_pFont->m_Handle);
        VELMARON(Text2DInitFont)(s.m_DrawText.m_pFont->m_Handle, g_pD3DDevice, 16, 0, "font");
        s.m_StatusPanel.m_bOpen = 0;
        s.m_bPause = 0;
        s.m_bGameOver = 0;
        s.m_bBalloon = 0;
        if (VELMARON(MusicIsPlayingWav)(g_pMusic->m_Handle, s.m_nMusicId)) {
            VELMARON(MusicStopWav)(g_pMusic->m_Handle, s.m_nMusicId);
        }
        s.m_nPauseCursor = 0;
        s.m_nPauseChoice = 0;
        s.m_BackGround.SetPicture(2);
    }

    // One call of the stage flow, with this frame's input polled first and the text queue
    // emptied before it (as the previous frame's flush would have).
    void Flow() {
        fake::Poll();
        g_GrobalObject.ClearTextQueue();
        m_stage->UpdateStageFlow();
    }

    // `count` calls of the stage flow.
    void Flows(int count) {
        for (int i = 0; i < count; ++i) {
            Flow();
        }
    }

    // The number of calls until `done` holds after one (at most `limit`); 0 if never.
    template <typename Done>
    int FlowsUntil(Done done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Flow();
            if (done()) {
                return i;
            }
        }
        return 0;
    }

    // The game screen's stage branch: the stage frame, then the stage flow.
    void GameFrame() {
        fake::Poll();
        m_stage->Frame();
        m_stage->UpdateStageFlow();
    }

    // Holds engine button `button` from the next poll on; every other button is released.
    static void Hold(int button) {
        fake::ReleaseAll();
        fake::SetHeld(button, true);
    }
    static void ReleaseButtons() { fake::ReleaseAll(); }

    CCharacter* Player() { return m_stage->FindPlayer(); }

    std::vector<CCharacter*> Enemies() {
        std::vector<CCharacter*> enemies;
        for (CCharacter* fighter : m_stage->m_CharacterManager.m_Characters) {
            if (fighter->m_nTeam != 0) {
                enemies.push_back(fighter);
            }
        }
        return enemies;
    }

    std::vector<int32_t> EnemyTypes() {
        std::vector<int32_t> types;
        for (CCharacter* enemy : Enemies()) {
            types.push_back(enemy->m_nType);
        }
        return types;
    }

    // Deletes every enemy, as the removal pass does at the end of their death sequences.
    void RemoveEnemies() {
        CCharacterList& list = m_stage->m_CharacterManager.m_Characters;
        for (auto it = list.begin(); it != list.end();) {
            if ((*it)->m_nTeam != 0) {
                delete *it;
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The start of the run and the entry of area 1 (two calls after a stage start).
    void StartRun(int32_t type = 0) {
        StartStage(type);
        Flow();
        Flow();
    }

    // Puts the script of `area` at `step` with its timer at 0.
    void GoTo(int32_t area, int32_t step) {
        m_stage->m_nArea = area;
        m_stage->m_nStep = step;
        m_stage->m_nStepTimer = 0;
    }

    static int Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // The queued texts as "x y AARRGGBB text".
    static std::vector<std::string> QueuedTexts() {
        std::vector<std::string> texts;
        for (const CTextObj* text : g_GrobalObject.TextQueue) {
            char head[64];
            std::snprintf(head, sizeof head, "%d %d %08x ", text->m_nX, text->m_nY,
                          static_cast<unsigned>(text->m_dwColor));
            texts.push_back(std::string(head) + text->m_pszText);
        }
        return texts;
    }

    fake::GameFixture m_game;
    std::unique_ptr<CStageManager> m_stage;
    ID3DXSprite* m_previousSprite = nullptr;
    IDirect3DDevice9* m_previousDevice = nullptr;
};

}  // namespace stageflow_test
