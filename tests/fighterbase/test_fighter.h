// A fighter for the tests: TOLVANBOY's frame table and set-up with the shared behaviour and
// nothing of its own, plus a fixture that binds the fake engine and drives stage frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_engine.h"
#include "fighters/Character.h"
#include "fighters/CommonBehaviour.h"
#include "fighters/TolvanboyFrames.h"
#include "framework/AnimationBase.h"
#include "platform/Application.h"
#include "stage/FighterSteps.h"

namespace fighterbase_test {

inline constexpr FighterSetup kTestSetup{
    0,      // type: TOLVANBOY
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

class CTestFighter : public CCharacter {
public:
    void Init(int32_t id) override { InitFighter(id, kTestSetup, &MakeSprite); }

    void Behave() override {
        if (BehaveCommon(*this)) {
            return;
        }
        ownFrames.push_back(m_pAnimation->m_nFrame);
    }

    // TOLVANBOY's boxes by pose.
    void SetBodyRect() override {
        switch (m_pAnimation->m_nPose) {
            case 1:
                SetRect(&m_rcBody, 70, 110, 130, 190);
                break;
            case 2:
                SetRect(&m_rcBody, 70, 60, 130, 170);
                break;
            case 3:
                SetRect(&m_rcBody, 50, 160, 150, 190);
                break;
            case 4:
                SetRect(&m_rcBody, 70, 120, 130, 190);
                break;
            default:
                SetRect(&m_rcBody, 70, 60, 130, 190);
                break;
        }
    }

    // Frame ids the fighter's own cases were handed.
    std::vector<int32_t> ownFrames;

private:
    static CAnimationBase* MakeSprite() { return new CAnimationTOLVANBOY(); }
};

class FighterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSprite = g_pSprite;
        g_pSprite = fake::Sprite();
        fighter.Init(0);
        fake::ClearLog();
    }

    void TearDown() override { g_pSprite = m_previousSprite; }

    // One stage frame as far as the fighter's own passes go: behaviour, stun decay, step.
    void StageFrame() {
        fighter.Behave();
        DecayStun(fighter);
        StepFighterAnimation(fighter);
    }

    // Requests `frame` the way the stage does and runs the step that loads it.
    void Enter(int32_t frame) {
        fighter.m_pAnimation->GotoFrame(frame);
        StepFighterAnimation(fighter);
    }

    int32_t Frame() const { return fighter.m_pAnimation->m_nFrame; }

    std::vector<std::string> Played() { return fake::Lines("play"); }

    fake::GameFixture m_game;
    CTestFighter fighter;
    ID3DXSprite* m_previousSprite = nullptr;
};

}  // namespace fighterbase_test
