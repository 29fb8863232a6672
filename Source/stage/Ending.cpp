// The ending: the figure, the walk in, the camera pan, the balloon with its eleven pages and
// the return to the title.
#include <cstdio>
#include <iterator>

#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "platform/Application.h"
#include "stage/AreaScripts.h"
#include "stage/StageManager.h"

namespace {

// The pages' texts, in code page 932 as they are drawn.
// The place in a page that takes the line built at run time with the hero's name.
constexpr const char* kHeroLine = nullptr;

// clang-format off
// Page 1.
constexpr const char* kPage1[] = {
    "\x83\x47\x83\x4e\x83\x5a\x83\x8c\x83\x93\x83\x67\x81\x49",  // エクセレント！
};
// Page 2.
constexpr const char* kPage2[] = {
    "\x91\x66\x90\xb0\x82\xe7\x82\xb5\x82\xa2\x82\xbc",  // 素晴らしいぞ
    kHeroLine,  // the hero's name followed by "君！！"
};
// Page 3.
constexpr const char* kPage3[] = {
    "\x82\xdc\x82\xb3\x82\xa9\x82\xb1\x82\xb1\x82\xdc\x82\xc5\x92\x48\x82\xe8\x92\x85\x82\xad\x82\xb1\x82\xc6\x82\xaa\x82\xc5\x82\xab\x82\xe6\x82\xa4\x82\xc6\x82\xcd\x81\x63",  // まさかここまで辿り着くことができようとは…
    "\x83\x74\x83\x74\x83\x74\x81\x63\x8c\x4e\x82\xcd\x8e\x84\x82\xcc\x97\x5c\x91\x7a\x82\xf0\x82\xcd\x82\xe9\x82\xa9\x82\xc9\x92\xb4\x82\xa6\x82\xe9",  // フフフ…君は私の予想をはるかに超える
    "\x83\x8f\x83\x93\x83\x5f\x81\x5b\x83\x7b\x81\x5b\x83\x43\x82\xbe\x82\xc1\x82\xbd\x82\xe6\x82\xa4\x82\xbe",  // ワンダーボーイだったようだ
};
// Page 4.
constexpr const char* kPage4[] = {
    "\x82\xb1\x82\xb1\x82\xdc\x82\xc5\x92\x48\x82\xe8\x92\x85\x82\xa2\x82\xbd\x96\x4a\x94\xfc\x82\xc6\x82\xb5\x82\xc4",  // ここまで辿り着いた褒美として
    "\x82\xb1\x82\xcc\x8e\x84\x81\x41\x90\x5f\x82\xcc\x97\xcd\x82\xf0\x8c\xa9\x82\xb9\x82\xc4\x82\xe2\x82\xe8\x82\xbd\x82\xa2\x82\xcc\x82\xbe\x82\xaa\x81\x63",  // この私、神の力を見せてやりたいのだが…
};
// Page 5.
constexpr const char* kPage5[] = {
    "\x8e\x63\x94\x4f\x82\xc8\x82\xaa\x82\xe7\x8c\xbb\x8d\xdd\x82\xcc\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x82\xc5\x82\xcd",  // 残念ながら現在のバージョンでは
    "\x82\xbb\x82\xb1\x82\xdc\x82\xc5\x8a\x4a\x94\xad\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xc8\x82\xa2\x82\xcc\x82\xbe",  // そこまで開発されていないのだ
};
// Page 6.
constexpr const char* kPage6[] = {
    "\x82\xb1\x82\xcc\x83\x51\x81\x5b\x83\x80",  // このゲーム
    "TOLVAN -THE IRON LANTERN ROAD-",  // TOLVAN -THE IRON LANTERN ROAD-
    "\x8c\xbb\x8d\xdd\x82\xcc\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93 0.5",  // 現在のバージョン 0.5
    "\x8a\x4a\x94\xad\x93\x78\x82\xe0\x35\x30\x81\x93\x82\xc6\x82\xa2\x82\xc1\x82\xbd\x82\xc6\x82\xb1\x82\xeb\x82\xa9\x81\x63",  // 開発度も50％といったところか…
};
// Page 7.
constexpr const char* kPage7[] = {
    "\x82\xbb\x82\xb1\x82\xc5\x82\xbe\x81\x49",  // そこでだ！
    "\x83\x8f\x83\x93\x83\x5f\x81\x5b\x83\x7b\x81\x5b\x83\x43\x82\xcc\x8c\x4e\x82\xc9\x97\x8a\x82\xdd\x82\xaa\x82\xa0\x82\xe9\x83\x62\x81\x49",  // ワンダーボーイの君に頼みがあるッ！
};
// Page 8.
constexpr const char* kPage8[] = {
    "\x8c\x4e\x82\xc9\x82\xcd\x82\xb1\x82\xcc\x83\x51\x81\x5b\x83\x80\x82\xc9\x93\x8a\x8e\x91\x82\xb5\x82\xc4\x82\xa2\x82\xbd\x82\xbe\x82\xab\x82\xbd\x82\xa2\x81\x49\x81\x49",  // 君にはこのゲームに投資していただきたい！！
    "\x8a\xf1\x95\x74\x81\x63\x83\x4a\x83\x93\x83\x70\x81\x63\x95\xe5\x8b\xe0\x81\x63",  // 寄付…カンパ…募金…
};
// Page 9.
constexpr const char* kPage9[] = {
    "\x8c\x4e\x82\xcc\x93\x8a\x8e\x91\x8e\x9f\x91\xe6\x82\xc5\x82\xb1\x82\xcc\x83\x51\x81\x5b\x83\x80\x82\xcd",  // 君の投資次第でこのゲームは
    "\x8d\x58\x82\xc8\x82\xe9\x97\xc7\x8d\xec\x82\xc9\x82\xe0\x96\x7d\x8d\xec\x82\xc9\x82\xe0\x82\xc8\x82\xeb\x82\xa4\x83\x62\x81\x49",  // 更なる良作にも凡作にもなろうッ！
};
// Page 10.
constexpr const char* kPage10[] = {
    "\x82\xb3\x82\xa0\x83\x62\x81\x49",  // さあッ！
    "\x8d\xa1\x82\xb7\x82\xaeTOLVAN\x83\x7a\x81\x5b\x83\x80\x83\x79\x81\x5b\x83\x57\x82\xc9\x83\x41\x83\x4e\x83\x5a\x83\x58\x82\xb5\x81\x41",  // 今すぐTOLVANホームページにアクセスし、
    "\x8a\x4a\x94\xad\x8e\xd2\x82\xc9\x83\x4a\x83\x93\x83\x70\x82\xb7\x82\xe9\x82\xf1\x82\xbe\x83\x62\x81\x49\x81\x49",  // 開発者にカンパするんだッ！！
};
// Page 11.
constexpr const char* kPage11[] = {
    "\x82\xc8\x82\xa8\x81\x41",  // なお、
    "\x8a\x4a\x94\xad\x8e\x91\x8b\xe0\x82\xaa\x8f\x57\x82\xdc\x82\xe7\x82\xc8\x82\xa9\x82\xc1\x82\xbd\x8f\xea\x8d\x87",  // 開発資金が集まらなかった場合
    "\x93\x96\x8d\xec\x95\x69\x81\x75TOLVAN -THE IRON LANTERN ROAD-\x81\x76",  // 当作品「TOLVAN -THE IRON LANTERN ROAD-」
    "\x82\xcc\x8a\x4a\x94\xad\x82\xcd",  // の開発は
    "\x96\xb3\x8a\xfa\x8c\xc0\x92\xe2\x8e\x7e\x82\xc6\x82\xc8\x82\xe8\x82\xdc\x82\xb7\x81\x42\x82\xb2\x97\xb9\x8f\xb3\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42",  // 無期限停止となります。ご了承ください。
};
// clang-format on

// "君！！", after the hero's name.
constexpr const char kHeroSuffix[] = "\x8c\x4e\x81\x49\x81\x49";

// One page of the balloon, held as a pointer to its lines and their count. It is built only
// through P, so the count always matches the array it points at.
struct EndingPage {
    const char* const* lines;
    size_t count;
};

// Takes the page array by reference so that N is deduced. Adding or removing a line in a kPageN
// array changes its count here with no other edit.
template <size_t N>
constexpr EndingPage P(const char* const (&lines)[N]) {
    return {lines, N};
}

// These are in page order. The step number minus kStepFirstPage indexes this array, so its length
// also fixes kStepLastPage and kStepClose.
constexpr EndingPage kPages[] = {P(kPage1), P(kPage2), P(kPage3), P(kPage4),  P(kPage5), P(kPage6),
                                 P(kPage7), P(kPage8), P(kPage9), P(kPage10), P(kPage11)};

// Line i of a page is queued at x 230 and y 120 + 20 * i. For example, the fifth line of page 11
// (i = 4) lands at y 200.
constexpr int32_t kTextX = 230;
constexpr int32_t kTextY = 120;
constexpr int32_t kLineHeight = 20;
constexpr DWORD kTextColor = 0xffffffffu;

// The hero's name by the player's fighter type.
struct HeroName {
    int32_t type;
    const char* name;
};
// HeroLine matches these against the player's m_nType. The scan has no break, so if a type were
// listed twice the later name would win.
constexpr HeroName kHeroNames[] = {
    {kTypeTolvanboy, "TOLVANBOY"}, {kTypeNangief, "NANGIEF"},   {kTypeHonekawa, "HONEKAWA"},
    {kTypeGodburi, "GODBURI"},     {kTypeKuribo, "KURIBO"},     {kTypeAlpha, "ALPHA"},
    {kTypeKurofuku, "KUROFUKU"},   {kTypeNokonoko, "NOKONOKO"}, {kTypeContac, "CONTAC"},
};

// The steps of the ending.
constexpr int32_t kStepSetUp = 0;
constexpr int32_t kStepStartWalk = 1;
constexpr int32_t kStepWalk = 2;
constexpr int32_t kStepPan = 3;
constexpr int32_t kStepFirstPage = 4;
// With eleven pages this is 4 + 11 - 1 = 14, so page k shows at step k + 3, and the close step
// follows at 15.
constexpr int32_t kStepLastPage = kStepFirstPage + static_cast<int32_t>(std::size(kPages)) - 1;  // 14
constexpr int32_t kStepClose = kStepLastPage + 1;                                                // 15

// Used by the setup step: background picture 7 and a GODBURI spawned at x 500, y 500 with base
// level 9. SpawnCharacter adds its own drop to y and rolls the level: 8, less a draw below 7, plus
// a draw below 3, so anywhere from 2 to 10.
constexpr int32_t kEndingPicture = 7;
constexpr int32_t kFigureX = 500;
constexpr int32_t kFigureY = 500;
constexpr int32_t kFigureLevel = 9;

constexpr int32_t kStandFrame = 0;
constexpr int32_t kStandNextFrame = 1;
// The walk step only watches m_fX. Nothing in this file moves the fighter, so crossing 200 depends
// on movement made elsewhere.
constexpr int32_t kWalkFrame = 140;
constexpr float kWalkEndX = 200.0f;

// While panning, the camera moves 3 per call until it passes 200, and the same call adds 3 more as
// the balloon opens. From 197 that gives 200, then 203, then 206.
constexpr int32_t kPanStep = 3;
constexpr int32_t kPanEndX = 200;
constexpr int32_t kFirstPageDrift = 1;
constexpr int32_t kBalloonX = -20;
constexpr int32_t kBalloonY = -200;

constexpr int32_t kBackToTitle = 3;

// The line with the hero's name, built while its page shows. The text queue copies what it is
// given, so the buffer is free again as soon as the line is queued.
char s_HeroLineBuffer[64];

// Builds the name line in the one shared buffer and returns it, so each call overwrites the last
// result. snprintf truncates at 63 bytes, far above the longest name (9) plus the 6-byte suffix.
const char* HeroLine(const CCharacter& player) {
    const char* name = "";
    for (const HeroName& hero : kHeroNames) {
        if (hero.type == player.m_nType) {
            name = hero.name;
        }
    }
    std::snprintf(s_HeroLineBuffer, sizeof s_HeroLineBuffer, "%s%s", name, kHeroSuffix);
    return s_HeroLineBuffer;
}

// Called on every tick of a page step, so the whole page is queued again each frame for as long as
// it shows.
void QueuePage(const EndingPage& page, const CCharacter& player) {
    for (size_t i = 0; i < page.count; ++i) {
        // kHeroLine is null, so this test is a pointer compare against the marker slot, never a
        // compare of text.
        const char* line = page.lines[i] == kHeroLine ? HeroLine(player) : page.lines[i];
        g_GrobalObject.QueueText(kTextX, kTextY + kLineHeight * static_cast<int32_t>(i), kTextColor, line);
    }
}

}  // namespace

// Returns the first fighter whose team is not 0, in list order, or null. The pan step takes its
// name panel as the balloon's face.
CCharacter* CStageManager::FindFirstEnemy() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        if (fighter->m_nTeam != 0) {
            return fighter;
        }
    }
    return nullptr;
}

// A state machine on m_nStep that runs one branch per call; each branch moves to the next step
// once its condition is met. With no player it does nothing, and the step is kept.
void CStageManager::RunEnding() {
    CCharacter* player = FindPlayer();
    if (player == nullptr) {
        return;
    }
    CAnimationBase* animation = player->m_pAnimation;

    if (m_nStep == kStepSetUp) {
        m_BackGround.SetPicture(kEndingPicture);
        // Player input is switched off here and is never switched back on in this routine.
        player->m_bPlayerInput = 0;
        animation->GotoFrame(kStandFrame);
        SpawnCharacter(kTypeGodburi, kFigureX, kFigureY, kFigureLevel);
        if (VELMARON(MusicIsPlayingWav)(g_pMusic->m_Handle, m_nMusicId)) {
            VELMARON(MusicStopWav)(g_pMusic->m_Handle, m_nMusicId);
        }
        m_nStep = kStepStartWalk;
        m_nStepTimer = 0;
    } else if (m_nStep == kStepStartWalk) {
        // Waits until the stand animation reaches frame 1 before facing direction 1 and starting
        // the walk frame.
        if (animation->m_nFrame == kStandNextFrame) {
            animation->m_nDirection = 1;
            animation->GotoFrame(kWalkFrame);
            m_nStep = kStepWalk;
            m_nStepTimer = 0;
        }
    } else if (m_nStep == kStepWalk) {
        if (player->m_fX > kWalkEndX) {
            animation->GotoFrame(kStandFrame);
            m_nStep = kStepPan;
            m_nStepTimer = 0;
        }
    } else if (m_nStep == kStepPan) {
        g_GrobalObject.CameraX += kPanStep;
        if (g_GrobalObject.CameraX > kPanEndX) {
            g_GrobalObject.CameraX += kPanStep;
            m_nBalloonX = kBalloonX;
            m_nBalloonY = kBalloonY;
            CCharacter* figure = FindFirstEnemy();
            m_pBalloonFace = figure != nullptr ? figure->m_pNamePanel : nullptr;
            m_bBalloon = 1;
            m_nStep = kStepFirstPage;
        }
    } else if (m_nStep >= kStepFirstPage && m_nStep <= kStepLastPage) {
        // The camera drifts one more unit per call, but only while the first page shows.
        if (m_nStep == kStepFirstPage) {
            g_GrobalObject.CameraX += kFirstPageDrift;
        }
        QueuePage(kPages[m_nStep - kStepFirstPage], *player);
        // One press per page; after the eleventh page the step becomes 15.
        if (IsAdvanceButtonPushed()) {
            ++m_nStep;
        }
    } else if (m_nStep == kStepClose) {
        // Hides the balloon on every call. The step stays at 15, so this branch keeps running for
        // as long as RunEnding is called, even after the pause is requested.
        m_bBalloon = 0;
        if (IsAdvanceButtonPushed()) {
            m_bPause = 1;
            m_nPauseChoice = kBackToTitle;
        }
    }
}
