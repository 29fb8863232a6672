// The stage frame: the order of its passes, the freeze-all variant, the lookups and the
// overlays the frame draws itself.
#include <algorithm>

#include "stage_fixture.h"

namespace stage_test {
namespace {

// The engine calls that open and close a frame and every sprite draw, in order, with the
// background's draws named.
std::vector<std::string> FrameShape() {
    std::vector<std::string> shape;
    for (const fake::Event& event : fake::Log()) {
        if (event.what == "sprite") {
            // The trailing space in the prefix keeps "sprite slot11 " draws (slot 11 is the
            // probes' texture slot in kProbeSetup) from counting as background, and rfind at
            // position 0 only tests whether the line starts with the prefix.
            shape.push_back(event.line.rfind("sprite slot1 ", 0) == 0 ? "background" : "sprite");
        } else if (event.what == "clear" || event.what == "begin-scene" || event.what == "sprite-begin" ||
                   event.what == "sprite-end" || event.what == "text-begin" || event.what == "text-end" ||
                   event.what == "end-scene" || event.what == "present") {
            // Any other event kind is dropped, so the shape holds only the frame's bracketing
            // calls and the sprite draws between them.
            shape.push_back(event.what);
        }
    }
    return shape;
}

class StageFrameTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The player stands at x -200 and the enemy at 300, both on the floor, so the enemy is on
        // the player's right and turning to face it means direction -1.
        player = &Add(0, 0, -200.0f, Floor());
        enemy = &Add(1, 1, 300.0f, Floor());
        enemy->m_nLevel = 11;  // acts in every frame
        // A neutral enemy on the floor is turned toward the player in the motion pass, which the
        // background-order test checks.
        enemy->m_bNeutral = 1;
        // With input off the stick does not steer the player, but the frame still records the
        // stick in its history, as RunsThePassesInOrder checks with kStickRight.
        player->m_bPlayerInput = 0;
        SetStick(600, 0);
    }

    CProbeFighter* player = nullptr;
    CProbeFighter* enemy = nullptr;
};

TEST_F(StageFrameTest, RunsThePassesInOrder) {
    Stage().Frame();

    const std::vector<std::string> shape = FrameShape();
    // Four opening and five closing entries are sliced below, so fewer than nine would let the
    // slices overrun.
    ASSERT_GE(shape.size(), 9u);
    EXPECT_EQ((std::vector<std::string>{"clear", "begin-scene", "sprite-begin", "background"}),
              std::vector<std::string>(shape.begin(), shape.begin() + 4));
    EXPECT_EQ((std::vector<std::string>{"sprite-end", "text-begin", "text-end", "end-scene", "present"}),
              std::vector<std::string>(shape.end() - 5, shape.end()));
    EXPECT_EQ(1, std::count(shape.begin(), shape.end(), "background"));
    EXPECT_EQ("clear 3 ff000000", fake::Lines("clear").at(0));
    EXPECT_EQ("sprite-begin 16", fake::Lines("sprite-begin").at(0));

    // The stick entry of this frame, then the AI (motion), the behaviours, the animation step.
    EXPECT_EQ(kStickRight, player->m_pInputState->m_pHistory[0]);
    // Only the enemy thinks, and each pass finishes every fighter before the next pass starts,
    // taking fighters in list order: player 0, then enemy 1.
    EXPECT_EQ((std::vector<std::string>{"Think 1", "Behave 0", "Behave 1", "SetBodyRect 0", "SetBodyRect 1"}),
              Calls());
}

TEST_F(StageFrameTest, TheFightersAreUpdatedBetweenTheBackgroundAndTheFrameEnd) {
    Stage().Frame();
    size_t background = 0;
    size_t spriteEnd = 0;
    // Keeps the last background draw and the last sprite-end; CallLogSizes holds the log length at
    // each fighter call, so the checks show every fighter call falls after the background and no
    // later than the sprite batch's end.
    for (size_t i = 0; i < fake::Log().size(); ++i) {
        const fake::Event& event = fake::Log()[i];
        if (event.what == "sprite" && event.line.rfind("sprite slot1 ", 0) == 0) background = i;
        if (event.what == "sprite-end") spriteEnd = i;
    }
    ASSERT_FALSE(CallLogSizes().empty());
    EXPECT_GT(CallLogSizes().front(), background);
    EXPECT_LE(CallLogSizes().back(), spriteEnd);
    // The enemy turned to the player in this frame's motion pass.
    EXPECT_EQ(-1, enemy->m_pAnimation->m_nDirection);
}

TEST_F(StageFrameTest, AFreezeAllFrameUpdatesOnlyTheFreezingFighters) {
    player->m_bFreezeAll = 1;
    // The history is preset to down while the stick points right, so a new stick entry this frame
    // would overwrite it.
    player->m_pInputState->m_pHistory[0] = kStickDown;
    enemy->m_fVelX = 5.0f;
    // A velocity and a guard timer on the non-freezing enemy would show any motion step or timer
    // tick.
    enemy->m_nGuardTimer = 4;
    // An item under the player is still picked up.
    Stage().m_ItemManager.AddItem(90, player->m_fX, player->m_fY + 100.0f);
    const size_t itemsBefore = Stage().m_ItemManager.m_Items.size();

    Stage().Frame();

    const std::vector<std::string> shape = FrameShape();
    EXPECT_EQ(0, std::count(shape.begin(), shape.end(), "background"));
    EXPECT_EQ((std::vector<std::string>{"clear", "begin-scene", "sprite-begin"}),
              std::vector<std::string>(shape.begin(), shape.begin() + 3));
    EXPECT_EQ((std::vector<std::string>{"sprite-end", "text-begin", "text-end", "end-scene", "present"}),
              std::vector<std::string>(shape.end() - 5, shape.end()));
    EXPECT_EQ((std::vector<std::string>{"Behave 0", "SetBodyRect 0"}), Calls());
    // Entry 0 still down and entry 1 still neutral show that no stick entry was pushed and the
    // history did not shift.
    EXPECT_EQ(kStickDown, player->m_pInputState->m_pHistory[0]);
    EXPECT_EQ(kStickNeutral, player->m_pInputState->m_pHistory[1]);
    EXPECT_FLOAT_EQ(300.0f, enemy->m_fX);
    EXPECT_EQ(4, enemy->m_nGuardTimer);
    // The pickup still happens although motion, timers and the background are skipped.
    EXPECT_EQ(itemsBefore - 1, Stage().m_ItemManager.m_Items.size());
}

TEST_F(StageFrameTest, TheGameOverBandIsDrawnAtTheCameraPoint) {
    Stage().m_bGameOver = 1;
    Stage().Frame();
    // The camera of this frame, as the fighters' drawing left it.
    const float cx = static_cast<float>(g_GrobalObject.CameraX);
    const float cy = static_cast<float>(g_GrobalObject.CameraY);
    // The overlay sits 250 left of and 100 above the camera point, stretched 16 times wide and
    // unscaled in height to form the band.
    EXPECT_FLOAT_EQ(cx - 250.0f, Stage().m_pOverlay->m_fX);
    EXPECT_FLOAT_EQ(cy - 100.0f, Stage().m_pOverlay->m_fY);
    EXPECT_FLOAT_EQ(16.0f, Stage().m_pOverlay->m_pAnimation->m_fScaleX);
    EXPECT_FLOAT_EQ(1.0f, Stage().m_pOverlay->m_pAnimation->m_fScaleY);
}

TEST_F(StageFrameTest, TheBalloonCarriesTheFace) {
    CCharacterNamePanel face(6);
    Stage().m_bBalloon = 1;
    Stage().m_pBalloonFace = &face;
    Stage().m_nBalloonX = -200;
    Stage().m_nBalloonY = -150;
    Stage().Frame();
    const float cx = static_cast<float>(g_GrobalObject.CameraX);
    const float cy = static_cast<float>(g_GrobalObject.CameraY);
    EXPECT_FLOAT_EQ(cx - 200.0f, Stage().m_pBalloon->m_fX);
    EXPECT_FLOAT_EQ(cy - 150.0f, Stage().m_pBalloon->m_fY);
    // The face lands 120 right of and 20 below the balloon corner: -200 + 120 = -80 and -150 + 20
    // = -130, drawn at half scale.
    EXPECT_FLOAT_EQ(cx - 80.0f, face.m_fX);
    EXPECT_FLOAT_EQ(cy - 130.0f, face.m_fY);
    EXPECT_FLOAT_EQ(0.5f, face.m_pAnimation->m_fScaleX);
    // The panel lives on this stack frame, so the stage's pointer to it is cleared before the test
    // returns.
    Stage().m_pBalloonFace = nullptr;
}

TEST_F(StageTest, ConstructionBuildsTheInterfaceSprites) {
    CStageManager& stage = Stage();
    EXPECT_TRUE(stage.m_CharacterManager.m_Characters.empty());
    EXPECT_EQ(0, stage.m_CharacterManager.m_nNextId);
    EXPECT_EQ(kNoMusic, stage.m_nMusicId);
    EXPECT_EQ(0, stage.m_nArea);
    EXPECT_EQ(0, stage.m_nStep);
    EXPECT_EQ(0, stage.m_nStepTimer);
    EXPECT_EQ(0, stage.m_bBalloon);
    EXPECT_EQ(nullptr, stage.m_pBalloonFace);
    struct Expected {
        CObject* object;
        int32_t kind;
        float scaleX;
        float scaleY;
    };
    // Each interface sprite's kind equals the first frame it asked for, and each has its own fixed
    // scale.
    for (const Expected& e :
         {Expected{stage.m_pGoArrow, 100, 2.0f, 2.0f}, Expected{stage.m_pOverlay, 12, 1.0f, 1.0f},
          Expected{stage.m_pPauseCursor, 120, 0.5f, 0.5f}, Expected{stage.m_pBalloon, 12, 8.0f, 4.0f}}) {
        ASSERT_NE(nullptr, e.object);
        EXPECT_EQ(e.kind, e.object->m_nKind);
        EXPECT_EQ(e.kind, e.object->m_pAnimation->m_nNextFrame);
        EXPECT_FLOAT_EQ(e.scaleX, e.object->m_pAnimation->m_fScaleX);
        EXPECT_FLOAT_EQ(e.scaleY, e.object->m_pAnimation->m_fScaleY);
    }
}

TEST_F(StageTest, LookupsFindTheFirstFighterWithTheId) {
    EXPECT_EQ(nullptr, Stage().FindPlayer());
    EXPECT_EQ(nullptr, Stage().FindCharacter(0));
    // Ids go in out of order with 3 twice, so FindPlayer must look past the first entry, and
    // FindCharacter(3) must pick the earlier twin.
    CProbeFighter& enemy = Add(3, 1, 0.0f, Floor());
    CProbeFighter& player = Add(0, 0, 0.0f, Floor());
    CProbeFighter& twin = Add(3, 1, 0.0f, Floor());
    EXPECT_EQ(&player, Stage().FindPlayer());
    EXPECT_EQ(&enemy, Stage().FindCharacter(3));
    EXPECT_NE(&twin, Stage().FindCharacter(3));
    // Ids that no fighter has, negative or unused, yield nullptr.
    EXPECT_EQ(nullptr, Stage().FindCharacter(-1));
    EXPECT_EQ(nullptr, Stage().FindCharacter(7));
}

}  // namespace
}  // namespace stage_test
