// A stage manager on the fake engine with a named texture table, and fighters built the way
// fighter creation builds them: the base construction, Init, then appended to the list.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "fake_graphics.h"
#include "fighter_fixture.h"
#include "fighters/Character.h"
#include "fighters/InputStateManager.h"
#include "fighters/TolvanboyFrames.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/FighterSteps.h"
#include "stage/StageManager.h"

namespace stage_test {

// What the probe fighters' operations were asked, in call order, shared by all of them.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
// The length of the engine log when each of those calls was made.
inline std::vector<size_t>& CallLogSizes() {
    static std::vector<size_t> sizes;
    return sizes;
}

inline constexpr FighterSetup kProbeSetup{
    0,      // type
    11,     // texture slot
    true,   // two sheets
    200,    // cell width
    200,    // cell height
    true,   // portrait
    false,  // no spare objects
    0,      // foot offset
    0.0f,   // x
    true,   // star offsets, jump speed, air jumps
    0,      // star x offset
    20,     // star y offset
    6,      // jump speed
    1,      // air jumps
};

// A fighter on TOLVANBOY's frame table whose operations only note that they ran (with its
// id), so that the passes can be followed. Think takes `thinkDraws` random draws.
class CProbeFighter : public CCharacter {
public:
    void Init(int32_t id) override { InitFighter(id, kProbeSetup, &MakeSprite); }
    void Behave() override { Note("Behave"); }
    void SetBodyRect() override {
        SetRect(&m_rcBody, 70, 60, 130, 190);
        Note("SetBodyRect");
    }
    void Think(CCharacter*) override {
        drawsAtThink = RandomDrawCount();
        Note("Think");
        for (int i = 0; i < thinkDraws; ++i) RandomDraw();
    }
    bool CommandPunch() override {
        Note("CommandPunch");
        return commandTakes;
    }
    bool CommandKick() override {
        Note("CommandKick");
        return commandTakes;
    }
    void PunchWeak() override { Note("PunchWeak"); }
    void PunchMiddle() override { Note("PunchMiddle"); }
    void PunchStrong() override { Note("PunchStrong"); }
    void KickWeak() override { Note("KickWeak"); }
    void KickMiddle() override { Note("KickMiddle"); }
    void KickStrong() override { Note("KickStrong"); }
    bool SuperPunch() override {
        Note("SuperPunch");
        return false;
    }
    bool SuperKick() override {
        Note("SuperKick");
        return false;
    }

    int thinkDraws = 0;
    bool commandTakes = false;
    uint64_t drawsAtThink = 0;

private:
    void Note(const char* what) {
        Calls().push_back(std::string(what) + " " + std::to_string(m_nId));
        CallLogSizes().push_back(fake::Log().size());
    }
    static CAnimationBase* MakeSprite() { return new CAnimationTOLVANBOY(); }
};

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_graphics.SetUp();
        g_GrobalObject.StageExitOpen = 0;
        m_stage = std::make_unique<CStageManager>();
        m_stage->m_DrawText.m_pFont = new VelmaronDll::CText2D();
        VELMARON(Text2DConstructor)(&m_stage->m_DrawText.m_pFont->m_Handle);
        m_stage->m_BackGround.SetPicture(2);
        Calls().clear();
        CallLogSizes().clear();
        fake::ClearLog();
    }

    void TearDown() override {
        m_stage.reset();
        m_graphics.TearDown();
        Calls().clear();
        CallLogSizes().clear();
    }

    CStageManager& Stage() { return *m_stage; }

    // A fighter of class T built as fighter creation does, placed and appended to the list.
    // Its first animation step loads frame 0 and its body box.
    template <typename T = CProbeFighter>
    T& Add(int32_t id, int32_t team, float x, float y) {
        T* fighter = new T();
        fighter->Init(id);
        fighter->m_nTeam = team;
        fighter->m_fX = x;
        fighter->m_fY = y;
        StepFighterAnimation(*fighter);
        Stage().m_CharacterManager.m_Characters.push_back(fighter);
        Calls().clear();
        CallLogSizes().clear();
        return *fighter;
    }

    // The floor of a fighter whose foot offset is 0.
    static float Floor() { return static_cast<float>(g_GrobalObject.GroundY); }

    // Sets the stick and polls it, as the top of a frame does.
    static void SetStick(int x, int y) {
        fake::SetStick(x, y);
        fake::Poll();
    }

    // Pushes (or holds) engine buttons in this frame: released at one poll, held from the
    // next on. The stick keeps its place.
    static void Hold(std::initializer_list<int> buttons) {
        for (int b = 0; b < 10; ++b) fake::SetHeld(b, false);
        fake::Poll();
        for (int b : buttons) fake::SetHeld(b, true);
        fake::Poll();
    }

    // The frame requested and not yet shown, or -1 when none is pending.
    static int32_t Requested(const CCharacter& fighter) { return fighter_fixture::Requested(fighter); }
    static std::vector<int> Flags(const CCharacter& fighter) { return fighter_fixture::Flags(fighter); }
    static void SetFlags(CCharacter& fighter, int value) {
        fighter_fixture::SetAllFlags(fighter, static_cast<BYTE>(value));
    }
    static void SetHistory(CCharacter& fighter, std::initializer_list<std::pair<int, int32_t>> entries) {
        fighter_fixture::SetHistory(fighter, entries);
    }

    fake::GameFixture m_game;
    fake_graphics::FakeGraphics m_graphics;
    std::unique_ptr<CStageManager> m_stage;
};

}  // namespace stage_test
