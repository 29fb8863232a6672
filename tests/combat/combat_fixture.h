// Fighters on a stage for the combat tests: a fighter with TOLVANBOY's frame table and one
// fixed body box, a stage manager whose list owns them, and helpers for the generator.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw_preview.h"
#include "fake_engine.h"
#include "fighter_fixture.h"
#include "fighters/Character.h"
#include "fighters/TolvanboyFrames.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/AttackEffect.h"
#include "stage/StageManager.h"

namespace combat_test {

inline constexpr FighterSetup kCombatSetup{
    0,      // type: TOLVANBOY
    11,     // texture slot
    true,   // two sheets
    200,    // cell width
    200,    // cell height
    false,  // no portrait
    false,  // no spare objects
    0,      // foot offset
    0.0f,   // x
    true,   // star offsets, jump speed, air jumps
    0,      // star x offset
    20,     // star y offset
    6,      // jump speed
    1,      // air jumps
};

// A fighter that does nothing by itself. Its body box is (70, 60)-(130, 190) of its 200 x 200
// cell, so at (x, y) its world box is (x - 30, y + 60)-(x + 30, y + 190).
class CCombatFighter : public CCharacter {
public:
    void Init(int32_t id) override { InitFighter(id, kCombatSetup, &MakeSprite); }
    void SetBodyRect() override { SetRect(&m_rcBody, 70, 60, 130, 190); }
    bool IsCrouchPose() override {
        ++crouchQueries;
        return crouchPose;
    }

    bool crouchPose = false;
    int crouchQueries = 0;

private:
    static CAnimationBase* MakeSprite() { return new CAnimationTOLVANBOY(); }
};

using fighter_fixture::Flags;
using fighter_fixture::PlayCount;
using fighter_fixture::SetAllFlags;

// Seeds the generator and advances it so that its next draw, read as a value below `n`,
// is `value`.
inline void SetNextBelow(int32_t n, int32_t value) {
    draw_preview::SeedBefore({n}, [value](const std::vector<int32_t>& v) { return v[0] == value; });
}

class CombatTest : public ::testing::Test {
protected:
    static constexpr int32_t kGroundY = 1800;
    static constexpr int32_t kLeftBound = 0;
    static constexpr int32_t kRightBound = 3000;

    void SetUp() override {
        m_previousSprite = g_pSprite;
        m_previousDevice = g_pD3DDevice;
        g_pSprite = fake::Sprite();
        g_pD3DDevice = fake::Device();
        // The stage's pictures need a texture table; its sheets stay unread.
        m_previousTable = g_pTextureManager;
        m_table = new CTextureManager();
        for (CDoubleTexture*& slot : m_table->m_pTextures) {
            slot = new CDoubleTexture();
            VELMARON(TextureConstructor)(&slot->m_Texture1.m_Handle);
            VELMARON(TextureConstructor)(&slot->m_Texture2.m_Handle);
        }
        g_pTextureManager = m_table;
        m_stage = std::make_unique<CStageManager>();
        m_stage->m_DrawText.m_pFont = new VelmaronDll::CText2D();  // the stage font; deleted with it
        VELMARON(Text2DConstructor)(&m_stage->m_DrawText.m_pFont->m_Handle);
        g_GrobalObject.GroundY = kGroundY;
        g_GrobalObject.StageLeftBound = kLeftBound;
        g_GrobalObject.StageRightBound = kRightBound;
        g_GrobalObject.StageExitOpen = 0;
        g_GrobalObject.CameraX = 0;
        g_GrobalObject.CameraY = 1000;
        fake::ClearLog();
    }

    void TearDown() override {
        m_stage.reset();
        g_pTextureManager = m_previousTable;
        for (CDoubleTexture* slot : m_table->m_pTextures) {
            delete slot;
        }
        delete m_table;
        g_pSprite = m_previousSprite;
        g_pD3DDevice = m_previousDevice;
    }

    // A fighter at (x, y) on the floor, standing, appended to the stage's list. Vitality
    // 500 of 500, stun 0 of 100, gauge 0 of 1000, defence 100, level 1.
    template <typename Fighter = CCombatFighter>
    Fighter* Add(int32_t id, int32_t team, float x, float y = 1500.0f) {
        Fighter* fighter = new Fighter();
        fighter->Init(id);
        fighter->m_nTeam = team;
        fighter->m_nLevel = 1;
        fighter->m_fX = x;
        fighter->m_fY = y;
        fighter->SetBodyRect();
        CharacterStatus& status = fighter->m_Status;
        status.nMaxHp = 500;
        status.nHp = 500;
        status.nStunMax = 100;
        status.fStun = 0.0f;
        status.bStunned = 0;
        status.bStarShown = 0;
        status.nGaugeMax = 1000;
        status.nGauge = 0;
        status.nDefence = 100;
        m_stage->m_CharacterManager.m_Characters.push_back(fighter);
        return fighter;
    }

    // An active record over the point (x, y + 100), facing `direction`: base 20, scaled 10,
    // no bonus, stun 10, gauge 10, reaction 0, rule 0, sound 6, spark 10, no knock-back;
    // the spark box (x, y)-(x + 150, y + 150).
    static void Arm(CCharacter& attacker, float x, float y = 1500.0f, int32_t direction = 1) {
        AttackInfo& a = attacker.m_Attack;
        a = AttackInfo{};
        const LONG ix = static_cast<LONG>(x);
        const LONG iy = static_cast<LONG>(y);
        SetRect(&a.rcAttack, ix - 5, iy + 95, ix + 5, iy + 105);
        a.bActive = 1;
        a.nDirection = direction;
        a.nReaction = 0;
        a.nGuardRule = 0;
        a.nSound = 6;
        a.nSpark = 10;
        a.nDamageBase = 20;
        a.nDamageScaled = 10;
        a.nDamageBonus = 0;
        a.nStun = 10;
        a.nGauge = 10;
        SetRect(&a.rcSpark, ix, iy, ix + 150, iy + 150);
    }

    CCharacterList& List() { return m_stage->m_CharacterManager.m_Characters; }

    // The frame requested on `fighter` and not yet shown, or -1.
    static int32_t Requested(const CCharacter& fighter) {
        return fighter.m_pAnimation->m_bChanged ? fighter.m_pAnimation->m_nNextFrame : -1;
    }

    fake::GameFixture m_game;
    std::unique_ptr<CStageManager> m_stage;
    CTextureManager* m_table = nullptr;
    CTextureManager* m_previousTable = nullptr;
    ID3DXSprite* m_previousSprite = nullptr;
    IDirect3DDevice9* m_previousDevice = nullptr;
};

}  // namespace combat_test
