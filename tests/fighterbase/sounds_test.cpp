// One-shot effect sounds and voices: at most one of each per animation frame, none while a
// frame change is pending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_fighter.h"

namespace fighterbase_test {
namespace {

using Lines = std::vector<std::string>;

class SoundTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        Enter(500);  // the light hit: 21 stage frames, nothing of its own
        fake::ClearLog();
    }
};

TEST_F(SoundTest, ThreeCallsInOneAnimationFramePlayOnce) {
    for (int i = 0; i < 3; ++i) {
        fighter.PlaySoundOnce(6);
        StepFighterAnimation(fighter);
        ASSERT_EQ(Frame(), 500);
    }
    EXPECT_EQ(Played(), Lines{"play 6"});
    EXPECT_EQ(fighter.m_bSoundPlayed, 1);
}

TEST_F(SoundTest, ASecondEffectInTheSameFrameIsNotPlayedAtAll) {
    fighter.PlaySoundOnce(6);
    fighter.PlaySoundOnce(7);
    StepFighterAnimation(fighter);
    fighter.PlaySoundOnce(7);
    EXPECT_EQ(Played(), Lines{"play 6"});
}

TEST_F(SoundTest, NothingPlaysWhileAChangeIsPendingAndTheByteStaysClear) {
    fighter.m_pAnimation->GotoFrame(520);
    fighter.PlaySoundOnce(6);
    fighter.PlayVoiceOnce(104);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(fighter.m_bSoundPlayed, 0);
    EXPECT_EQ(fighter.m_bVoicePlayed, 0);

    StepFighterAnimation(fighter);  // loads 520
    fighter.PlaySoundOnce(6);
    EXPECT_EQ(Played(), Lines{"play 6"});
}

TEST_F(SoundTest, AnEffectAndAVoicePlayOnceEachInTheSameFrameAndAgainInTheNext) {
    for (int i = 0; i < 2; ++i) {
        fighter.PlaySoundOnce(6);
        fighter.PlayVoiceOnce(111);
        fighter.PlayVoiceOnce(112);
        StepFighterAnimation(fighter);
    }
    EXPECT_EQ(Played(), (Lines{"play 6", "play 111"}));

    // The frame changes: both bytes are cleared by the step, so both play again.
    fighter.m_pAnimation->m_nWait = 0;
    StepFighterAnimation(fighter);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(fighter.m_bSoundPlayed, 0);
    EXPECT_EQ(fighter.m_bVoicePlayed, 0);
    fighter.PlayVoiceOnce(112);
    fighter.PlaySoundOnce(7);
    EXPECT_EQ(Played(), (Lines{"play 6", "play 111", "play 112", "play 7"}));
}

}  // namespace
}  // namespace fighterbase_test
