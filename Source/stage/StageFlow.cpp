// The stage's director: the step timer, game over, the start of the run and the area change,
// and the choice of the script that runs this frame.

#include "fighters/Character.h"
#include "framework/GrobalObject.h"
#include "framework/InputManager.h"
#include "platform/Application.h"
#include "stage/AreaScripts.h"
#include "stage/StageManager.h"

int32_t g_nGameOverCount = 0;

namespace {

// Game over: the voice comes in the 80th frame, the text from the frame after the count stops.
constexpr int32_t kGameOverVoiceFrame = 80;
constexpr int32_t kGameOverCountEnd = 100;
constexpr int32_t kGameOverVoice = 126;
constexpr int32_t kGameOverTextX = 240;
constexpr int32_t kGameOverTextY = 180;
constexpr DWORD kGameOverTextColor = 0xffff0000u;
constexpr const char kGameOverText[] = "G A M E   O V E R";

constexpr int32_t kBackToTitle = 3;
constexpr float kAreaEntryX = -2000.0f;

constexpr int32_t kEndingArea = 11;

// The buttons that turn a page of the ending and leave game over: punches, kicks and start.
constexpr int32_t kAdvanceActions[] = {3, 4, 5, 0, 1, 2, 8};

// One frame of game over.
void RunGameOverFrame(CStageManager& stage) {
    if (g_nGameOverCount <= kGameOverCountEnd) {
        ++g_nGameOverCount;
        if (g_nGameOverCount == kGameOverVoiceFrame) {
            if (VELMARON(MusicIsPlayingWav)(g_pMusic->m_Handle, stage.m_nMusicId)) {
                VELMARON(MusicStopWav)(g_pMusic->m_Handle, stage.m_nMusicId);
            }
            VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kGameOverVoice, 0);
        }
        return;
    }
    stage.m_bGameOver = 1;
    g_GrobalObject.QueueText(kGameOverTextX, kGameOverTextY, kGameOverTextColor, kGameOverText);
    if (IsAdvanceButtonPushed()) {
        stage.m_bPause = 1;
        stage.m_nPauseChoice = kBackToTitle;
        g_nGameOverCount = 0;
    }
}

}  // namespace

bool IsAdvanceButtonPushed() {
    for (int32_t action : kAdvanceActions) {
        if (g_pInputManager->IsPushed(action)) {
            return true;
        }
    }
    return false;
}

void EnterArea(CStageManager& stage, int32_t area) {
    g_GrobalObject.StageExitOpen = 0;
    CCharacter* player = stage.FindPlayer();
    if (player != nullptr) {
        player->m_fX = kAreaEntryX;
    }
    stage.m_nArea = area;
    stage.m_nStep = 0;
    stage.m_nStepTimer = 0;

    // Only the player stays; every other fighter and every item is deleted.
    CCharacterList& fighters = stage.m_CharacterManager.m_Characters;
    fighters.remove(player);
    fighters.DeleteAll();
    if (player != nullptr) {
        fighters.push_back(player);
    }
    stage.m_ItemManager.Clear();
}

int32_t CStageManager::CountEnemies() {
    int32_t count = 0;
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        if (fighter->m_nTeam != 0) {
            ++count;
        }
    }
    return count;
}

void CStageManager::UpdateStageFlow() {
    CCharacter* player = FindPlayer();
    if (player == nullptr) {
        return;
    }
    if (player->m_Status.nHp >= 1) {
        ++m_nStepTimer;
    } else {
        RunGameOverFrame(*this);
    }

    switch (m_nArea) {
        case 0:
            EnterArea(*this, 1);
            break;
        case 1:
            RunStage1();
            break;
        case 2:
            RunStage2();
            break;
        case 3:
            RunStage3();
            break;
        case 4:
            RunStage4();
            break;
        case 5:
            RunStage5();
            break;
        case 6:
            RunStage6();
            break;
        case 7:
            RunStage7();
            break;
        case 8:
            RunStage8();
            break;
        case 9:
            RunStage9();
            break;
        case 10:
            RunStage10();
            break;
        case kEndingArea:
            RunEnding();
            break;
        default:
            break;
    }
}
