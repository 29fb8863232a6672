// Items: effects, names, pick-up, separation, the fall and the pop-up.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/GenericFrameTables.h"
#include "items_test_support.h"
#include "stage/ItemManager.h"

namespace items_test {
namespace {

// Sets the ground at 1770 and the stage bounds at -1000 and 1000, which the fall and clamp tests
// read, and places the player so that its body box is the one given below.
class ItemTest : public ItemsFixture {
protected:
    ItemTest() {
        g_GrobalObject.GroundY = 1770;
        g_GrobalObject.StageLeftBound = -1000;
        g_GrobalObject.StageRightBound = 1000;
        // The body box spans world (-30, 1660) to (30, 1790).
        player.m_fX = 0.0f;
        player.m_fY = 1600.0f;
    }

    // An item whose pick-up box lies inside the player's body.
    CItem* AddUnderPlayer(int32_t kind) { return items.AddItem(kind, 0.0f, 1650.0f); }

    CPlainFighter player;
    CItemManager items;
};

// ---- Effects ---------------------------------------------------------------------------

struct EffectCase {
    // The case's name, used as the test-name suffix.
    const char* what;
    int32_t kind;
    // before is set on the player, and after is what every checked field must hold after one
    // pick-up.
    CharacterStatus before;
    CharacterStatus after;
    int32_t airJumpsAfter;  // from 1
    int32_t expAfter;       // from 90
};

// Starts from a zeroed status with gauge maximum 300 and unit 100; hp and maximum are given and
// the rest default to 100, so Status(5, 256, 100, 110) differs only in attack 110.
CharacterStatus Status(int32_t hp, int32_t maxHp, int32_t gauge = 100, int32_t attack = 100,
                       int32_t defence = 100, int32_t stunMax = 100) {
    CharacterStatus status{};
    status.nMaxHp = maxHp;
    status.nHp = hp;
    status.nStunMax = stunMax;
    status.nGaugeMax = 300;
    status.nGauge = gauge;
    status.nGaugeUnit = 100;
    status.nAttack = attack;
    status.nDefence = defence;
    return status;
}

class ItemEffectTest : public ItemTest, public ::testing::WithParamInterface<EffectCase> {};

// One item of the case's kind is placed inside the body and picked up once, and whatever the kind,
// even the unknown 15, it leaves the list; for example, a portion at full 256 raises both values
// to 286, below full it only heals to the maximum, and at 1000 it caps both at 1024.
TEST_P(ItemEffectTest, AppliesTheKindsEffectToThePlayer) {
    const EffectCase& c = GetParam();
    player.m_Status = c.before;
    player.m_nAirJumpMax = 1;
    player.m_nExp = 90;
    AddUnderPlayer(c.kind);

    items.CheckPickup(&player);

    const CharacterStatus& s = player.m_Status;
    EXPECT_EQ(s.nMaxHp, c.after.nMaxHp);
    EXPECT_EQ(s.nHp, c.after.nHp);
    EXPECT_EQ(s.nGauge, c.after.nGauge);
    EXPECT_EQ(s.nGaugeMax, c.after.nGaugeMax);
    EXPECT_EQ(s.nAttack, c.after.nAttack);
    EXPECT_EQ(s.nDefence, c.after.nDefence);
    EXPECT_EQ(s.nStunMax, c.after.nStunMax);
    EXPECT_EQ(player.m_nAirJumpMax, c.airJumpsAfter);
    // The gem case adds 200 to the 90 starting points, giving 290.
    EXPECT_EQ(player.m_nExp, c.expAfter);
    // Only experience asks for a level-up, after it was added.
    if (c.expAfter != 90) {
        EXPECT_EQ(player.levelChecks, (std::vector<int32_t>{c.expAfter}));
    } else {
        EXPECT_TRUE(player.levelChecks.empty());
    }
    EXPECT_TRUE(items.m_Items.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, ItemEffectTest, ::testing::Values(
    EffectCase{"PortionAtFullGrowsFirst",      10,  Status(256, 256),   Status(286, 286),   1, 90},
    EffectCase{"PortionBelowFullOnlyHeals",    10,  Status(200, 256),   Status(256, 256),   1, 90},
    EffectCase{"PortionCapsBothAt1024",        10,  Status(1000, 1000), Status(1024, 1024), 1, 90},
    EffectCase{"GenshiNikuRefills",            30,  Status(20, 300),    Status(300, 300),   1, 90},
    EffectCase{"GenshiNikuAtFullGrows",        30,  Status(300, 300),   Status(350, 350),   1, 90},
    EffectCase{"RedApple",                     40,  Status(250, 256),   Status(256, 256),   1, 90},
    EffectCase{"GreenAppleStopsAtMaximum",     50,  Status(10, 256, 250), Status(10, 256, 300), 1, 90},
    EffectCase{"GoldApple",                    60,  Status(10, 256, 0), Status(10, 256, 300), 1, 90},
    EffectCase{"OnigiriAtFull",                70,  Status(100, 100),   Status(120, 120),   1, 90},
    EffectCase{"AttackCapsule",                90,  Status(5, 256),     Status(5, 256, 100, 110), 1, 90},
    EffectCase{"VitalityCapsuleCapsKeepsHp",   100, Status(500, 1000),  Status(500, 1024),  1, 90},
    EffectCase{"VitalityCapsule",              100, Status(256, 256),   Status(256, 356),   1, 90},
    EffectCase{"DefenceCapsule",               110, Status(5, 256),     Status(5, 256, 100, 100, 110), 1, 90},
    EffectCase{"StunCapsule",                  120, Status(5, 256),     Status(5, 256, 100, 100, 100, 110), 1, 90},
    EffectCase{"Bulb",                         150, Status(256, 256),   Status(256, 276),   1, 90},
    EffectCase{"BulbCaps",                     150, Status(1020, 1020), Status(1020, 1024), 1, 90},
    EffectCase{"Bottle",                       160, Status(5, 256),     Status(5, 256, 100, 100, 101), 1, 90},
    EffectCase{"AirJumpSymbol",                180, Status(5, 256),     Status(5, 256),     2, 90},
    EffectCase{"GemThenLevelUpCheck",          190, Status(5, 256),     Status(5, 256),     1, 290},
    EffectCase{"Clock",                        20,  Status(5, 256),     Status(5, 256),     1, 90},
    EffectCase{"Scouter",                      80,  Status(5, 256),     Status(5, 256),     1, 90},
    EffectCase{"LearningRing",                 130, Status(5, 256),     Status(5, 256),     1, 90},
    EffectCase{"SkilRing",                     140, Status(5, 256),     Status(5, 256),     1, 90},
    EffectCase{"PowerRing",                    170, Status(5, 256),     Status(5, 256),     1, 90},
    EffectCase{"RareRing",                     200, Status(5, 256),     Status(5, 256),     1, 90},
    EffectCase{"UnknownKind",                  15,  Status(5, 256),     Status(5, 256),     1, 90}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.what); });
// clang-format on

TEST_F(ItemTest, NamesAreTheGamesOwnTexts) {
    // The four capsule kinds from 90 to 120 share one name, and kinds with no entry, such as 0,
    // 15, 210 and -10, give UNKNOWN.
    const std::vector<std::pair<int32_t, std::string>> names = {
        {10, "PORTION"},        {20, "CLOCK"},       {30, "GENSHI-NIKU"},
        {40, "RED APPLE"},      {50, "GREEN APPLE"}, {60, "GOLD APPLE"},
        {70, "ONIGIRI"},        {80, "SCOUTER"},     {90, "CUPSULE"},
        {100, "CUPSULE"},       {110, "CUPSULE"},    {120, "CUPSULE"},
        {130, "LEARNING RING"}, {140, "SKIL RING"},  {150, "BULB"},
        {160, "BOTTLE"},        {170, "POWER RING"}, {180, "AIRIAL-JUMP SYMBOL"},
        {190, "GEM"},           {200, "RARE RING"},  {0, "UNKNOWN"},
        {15, "UNKNOWN"},        {210, "UNKNOWN"},    {-10, "UNKNOWN"},
    };
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(CItemManager::ItemName(kind), name) << kind;
    }
}

// ---- Pick-up ---------------------------------------------------------------------------

TEST_F(ItemTest, NothingIsPickedUpAtVitalityZero) {
    // With vitality 0, CheckPickup does nothing: the item stays, no sound plays and no popup is
    // set.
    player.m_Status.nHp = 0;
    AddUnderPlayer(10);
    items.CheckPickup(&player);
    EXPECT_EQ(items.m_Items.size(), 1u);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(items.m_bPopupShown, 0);
    EXPECT_EQ(player.m_Status.nHp, 0);
}

// Three items lie inside the body and one lies at x 300 outside it; each of the three is taken
// with its own sound and effect (hp 100 + 30, gauge 0 + 100, defence 100 + 1), and the popup holds
// the last one taken, kind 160, with its icon's next frame set to 160.
TEST_F(ItemTest, SeveralPickupsInOneFrameEachPlaySoundAndThePopupShowsTheLast) {
    player.m_Status = Status(100, 256, 0);
    AddUnderPlayer(40);  // heal 30
    CItem* far = items.AddItem(60, 300.0f, 1650.0f);
    AddUnderPlayer(50);   // gauge 100
    AddUnderPlayer(160);  // defence 1

    items.CheckPickup(&player);

    EXPECT_EQ(Played(), (std::vector<std::string>{"play 20", "play 20", "play 20"}));
    ASSERT_EQ(items.m_Items.size(), 1u);
    EXPECT_EQ(items.m_Items.front(), far);
    EXPECT_EQ(player.m_Status.nHp, 130);
    EXPECT_EQ(player.m_Status.nGauge, 100);
    EXPECT_EQ(player.m_Status.nDefence, 101);
    EXPECT_EQ(items.m_nPopupKind, 160);
    EXPECT_EQ(items.m_pPopupIcon->m_pAnimation->m_nNextFrame, 160);
    EXPECT_EQ(items.m_bPopupShown, 1);
    // The counter is 120 right after the pick-up; the later test sees the popup drawn on 121
    // frames from such a start.
    EXPECT_EQ(items.m_nPopupFrames, 120);
}

// The item's box starts 10 left of its x, so at 40 its left edge meets the body's right edge at 30
// and counts, while at 41 it is 1 short.
TEST_F(ItemTest, TheBoxesTouchingAtAnEdgeIsAPickup) {
    // Body right edge at x 30; a box from x - 10: an item at 40 touches, one at 41 does not.
    items.AddItem(10, 40.0f, 1650.0f);
    items.AddItem(20, 41.0f, 1650.0f);
    items.CheckPickup(&player);
    ASSERT_EQ(items.m_Items.size(), 1u);
    EXPECT_EQ(items.m_Items.front()->m_nKind, 20);
}

// Both items are taken on the first frame and the popup names the last one, ONIGIRI; on frames
// where the popup is not shown, nothing is drawn and no text is queued.
TEST_F(ItemTest, ThePopupShowsTheLastItemTakenFor121Frames) {
    AddUnderPlayer(10);
    AddUnderPlayer(70);
    int frames = 0;
    for (int frame = 0; frame < 200; ++frame) {
        fake::ClearLog();
        // Emptied each frame, so each check sees only this frame's text.
        g_GrobalObject.ClearTextQueue();
        items.CheckPickup(&player);
        const bool shown = items.m_bPopupShown != 0;
        items.DrawPopup();
        if (!shown) {
            EXPECT_TRUE(g_GrobalObject.TextQueue.empty());
            EXPECT_TRUE(fake::Sprites().empty());
            continue;
        }
        ++frames;
        EXPECT_EQ(QueuedTexts(), (std::vector<std::string>{"430 54 ff33cc00 ONIGIRI"})) << frame;
        // Back, frame, icon plate and the icon (kind 70 shows cells (2,9) and (3,9)).
        ASSERT_EQ(fake::Sprites().size(), 4u);
        const Cell icon = CellOf(fake::Sprites()[3]);
        // Either of the two cells may be drawn on a given frame.
        EXPECT_TRUE(icon == (Cell{2, 9}) || icon == (Cell{3, 9})) << icon.col << "," << icon.row;
    }
    EXPECT_EQ(frames, 121);
    // Leaves the shared text queue empty behind the test.
    g_GrobalObject.ClearTextQueue();
}

// The camera point cancels out: back and frame stand at (140, -220) from it, plate and icon at
// (180, -209), and the screen mapping adds -25 + 240 to x and 256 to y; back and frame are 5 wide,
// plate and icon 0.6.
TEST_F(ItemTest, ThePopupPiecesStandAtTheCameraPoint) {
    g_GrobalObject.CameraX = 100;
    g_GrobalObject.CameraY = 400;
    AddUnderPlayer(10);
    items.CheckPickup(&player);
    fake::ClearLog();
    items.DrawPopup();
    ASSERT_EQ(fake::Sprites().size(), 4u);
    const float expectedLeft[4] = {140 - 25 + 240, 140 - 25 + 240, 180 - 25 + 240, 180 - 25 + 240};
    const float expectedTop[4] = {-220 + 256, -220 + 256, -209 + 256, -209 + 256};
    const float expectedScaleX[4] = {5.0f, 5.0f, 0.6f, 0.6f};
    for (int i = 0; i < 4; ++i) {
        const D3DXMATRIX& m = fake::Sprites()[i].transform;
        EXPECT_FLOAT_EQ(m._41, expectedLeft[i]) << i;
        EXPECT_FLOAT_EQ(m._42, expectedTop[i]) << i;
        EXPECT_FLOAT_EQ(m._11, expectedScaleX[i]) << i;
    }
    EXPECT_EQ(CellOf(fake::Sprites()[0]), (Cell{7, 0}));   // kind 15
    EXPECT_EQ(CellOf(fake::Sprites()[1]), (Cell{13, 3}));  // kind 63
    EXPECT_EQ(CellOf(fake::Sprites()[2]), (Cell{4, 0}));   // kind 12
    g_GrobalObject.ClearTextQueue();
}

// ---- Separation, fall, bounds -------------------------------------------------------------

TEST_F(ItemTest, ItemsAreSeparatedUntilTheirBoxesNoLongerTouch) {
    struct Case {
        float a;
        float b;
        float aAfter;
        float bAfter;
    };
    const Case cases[] = {
        {0.0f, 0.0f, -11.0f, 11.0f},  // same spot: the first one goes left, 22 apart
        {5.0f, 0.0f, 13.0f, -8.0f},   // the one further right goes right
        {0.0f, 20.0f, -1.0f, 21.0f},  // boxes sharing an edge still touch
        {0.0f, 21.0f, 0.0f, 21.0f},   // apart already
    };
    for (const Case& c : cases) {
        CItemManager manager;
        CItem* a = manager.AddItem(10, c.a, 1700.0f);
        CItem* b = manager.AddItem(10, c.b, 1700.0f);
        manager.SeparateItems();
        EXPECT_FLOAT_EQ(a->m_fX, c.aAfter) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(b->m_fX, c.bAfter) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(a->m_fY, 1700.0f);
        EXPECT_FLOAT_EQ(b->m_fY, 1700.0f);
    }
}

// The first update lifts the item by 4.68; it then rises more than 30 above its start and finally
// rests at 1770 + 135 = 1905 with no speed left.
TEST_F(ItemTest, ANewItemRisesThenFallsAndRestsAtItsHeight) {
    CItem* item = items.AddItem(10, 0.0f, 1700.0f);
    items.UpdateAndDraw();
    EXPECT_FLOAT_EQ(item->m_fY, 1700.0f - 4.68f);
    float lowest = item->m_fY;
    for (int i = 0; i < 200; ++i) {
        items.UpdateAndDraw();
        lowest = std::min(lowest, item->m_fY);
    }
    EXPECT_LT(lowest, 1700.0f - 30.0f);
    EXPECT_FLOAT_EQ(item->m_fY, 1770.0f + 135.0f);
    EXPECT_FLOAT_EQ(item->m_fVelY, 0.0f);
}

// At 2000 the item is below its rest at 1905 and is set there in the first update, and an x beyond
// -1000 or 1000 is clamped to the bound in that same update, before anything is drawn.
TEST_F(ItemTest, AnItemBelowItsRestingHeightIsSetOntoItAtOnceAndBoundsHold) {
    CItem* low = items.AddItem(10, 1500.0f, 2000.0f);
    CItem* left = items.AddItem(10, -1200.0f, 1905.0f);
    items.UpdateAndDraw();
    EXPECT_FLOAT_EQ(low->m_fY, 1905.0f);
    EXPECT_FLOAT_EQ(low->m_fX, 1000.0f);
    EXPECT_FLOAT_EQ(left->m_fX, -1000.0f);
    // The first frame's draws already stand at the bounds: shadows first, then the items.
    ASSERT_EQ(fake::Sprites().size(), 4u);
    EXPECT_EQ(CellOf(fake::Sprites()[0]), (Cell{3, 2}));  // shadow, kind 11
    EXPECT_EQ(CellOf(fake::Sprites()[1]), (Cell{3, 2}));
    EXPECT_EQ(fake::Sprites()[2].texture, "tools");
    EXPECT_FLOAT_EQ(fake::Sprites()[2].transform._41, ScreenLeft(1000.0f));
    EXPECT_FLOAT_EQ(fake::Sprites()[3].transform._41, ScreenLeft(-1000.0f));
}

// An item at 1770 gives shadow scale 1, and one at 1370, 400 higher, gives 0.5; the shadow's y is
// 1770 + 170 - 10 × scale, so 1930 and 1935, and at scale 1 its x is the item's x - 6.25 + 6.
TEST_F(ItemTest, TheShadowIsScaledByHeightFromThePositionBeforeTheFall) {
    CItem* item = items.AddItem(10, 100.0f, 1770.0f);  // top on the floor line: s = 1
    items.UpdateAndDraw();
    const fake::SpriteDraw& shadow = fake::Sprites()[0];
    EXPECT_FLOAT_EQ(shadow.transform._11, 1.0f);
    EXPECT_FLOAT_EQ(shadow.transform._22, 0.7f);
    EXPECT_FLOAT_EQ(item->m_pShadow->m_fX, 100.0f - 6.25f + 6.0f);
    EXPECT_FLOAT_EQ(item->m_pShadow->m_fY, 1770.0f + 170.0f - 10.0f);
    EXPECT_EQ(shadow.color, 0x7fffffffu + 0x00ffffffu);

    fake::ClearLog();
    item->m_fY = 1370.0f;  // 400 above the floor: s = 0.5
    items.UpdateAndDraw();
    EXPECT_FLOAT_EQ(fake::Sprites()[0].transform._11, 0.5f);
    EXPECT_FLOAT_EQ(item->m_pShadow->m_fY, 1770.0f + 170.0f - 5.0f);
}

TEST_F(ItemTest, ThePopupIconIsNeverInTheList) {
    player.m_fX = 0.0f;
    player.m_fY = -40.0f;  // the body covers the icon's box at (0, 0)
    items.CheckPickup(&player);
    items.SeparateItems();
    items.UpdateAndDraw();
    EXPECT_TRUE(items.m_Items.empty());
    EXPECT_FLOAT_EQ(items.m_pPopupIcon->m_fY, 0.0f);
    EXPECT_FLOAT_EQ(items.m_pPopupIcon->m_pAnimation->m_fScaleX, 0.6f);
}

}  // namespace
}  // namespace items_test
