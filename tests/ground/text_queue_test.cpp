// The screen interface's base operations, the global state object and the text queue.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "framework/DrawText.h"
#include "framework/GrobalObject.h"
#include "framework/Screen.h"
#include "platform/Application.h"

namespace {

// Each test gets a running fake engine and a CDrawText holding a font made through it; the log is
// cleared afterwards so a test sees only its own engine calls.
class TextQueueTest : public ::testing::Test {
protected:
    TextQueueTest() {
        auto* font = new VelmaronDll::CText2D();
        VELMARON(Text2DConstructor)(&font->m_Handle);
        m_text.m_pFont = font;
        m_font = font->m_Handle;
        fake::ClearLog();
    }

    // Declared before m_text, so it is built first and destroyed after m_text has deleted its
    // font.
    fake::GameFixture m_game;
    CDrawText m_text;
    // The font's handle, checked against every recorded text draw.
    VHANDLE m_font = 0;
};

TEST_F(TextQueueTest, GlobalStateStartsAtZeroAndEmpty) {
    EXPECT_EQ(g_GrobalObject.CameraX, 0);
    EXPECT_EQ(g_GrobalObject.CameraY, 0);
    EXPECT_EQ(g_GrobalObject.StageExitOpen, 0);
    EXPECT_EQ(g_GrobalObject.GroundY, 0);
    EXPECT_EQ(g_GrobalObject.StageLeftBound, 0);
    EXPECT_EQ(g_GrobalObject.StageRightBound, 0);
    EXPECT_TRUE(g_GrobalObject.TextQueue.empty());
}

TEST_F(TextQueueTest, AnEmptyFlushStillBeginsAndEndsTheBatch) {
    m_text.DrawQueuedTexts();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"text-begin 48", "text-end"}));
    EXPECT_TRUE(fake::Texts().empty());
}

// The middle entry goes onto TextQueue directly; its percent signs reach the engine unchanged, so
// the text is not run through a format routine, and the raw bytes of the last entry pass through
// byte for byte. The queue is empty after the flush.
TEST_F(TextQueueTest, TextsAreDrawnInQueueOrderLiterallyAndThenFreed) {
    g_GrobalObject.QueueText(240, 180, 0xffff0000u, "G A M E   O V E R");
    g_GrobalObject.TextQueue.push_back(new CTextObj(10, 20, 0xffffffffu, "%d%% %s %n"));
    g_GrobalObject.QueueText(240, 180, 0x80336699u, "\x83\x47\x83\x89\x81\x5b");  // same place, drawn later
    m_text.DrawQueuedTexts();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{
                                 "text-begin 48",
                                 "text 240 180 ffff0000 G A M E   O V E R",
                                 "text 10 20 ffffffff %d%% %s %n",
                                 "text 240 180 80336699 \x83\x47\x83\x89\x81\x5b",
                                 "text-end",
                             }));
    ASSERT_EQ(fake::Texts().size(), 3u);
    for (const fake::TextDraw& draw : fake::Texts()) EXPECT_EQ(draw.font, m_font);
    EXPECT_EQ(fake::Texts()[1].bytes, "%d%% %s %n");
    EXPECT_TRUE(g_GrobalObject.TextQueue.empty());
}

// The drawn text is 12 although the buffer holds 99 by draw time, so QueueText keeps its own copy
// rather than the caller's pointer.
TEST_F(TextQueueTest, AQueuedTextKeepsItsOwnCopy) {
    char buffer[16];
    std::strcpy(buffer, "12");
    g_GrobalObject.QueueText(1, 2, 0xffffffffu, buffer);
    std::strcpy(buffer, "99");
    m_text.DrawQueuedTexts();
    EXPECT_EQ(fake::Lines("text"), (std::vector<std::string>{"text 1 2 ffffffff 12"}));
}

TEST_F(TextQueueTest, ATextQueuedAfterAFlushIsDrawnOnceByTheNext) {
    m_text.DrawQueuedTexts();
    g_GrobalObject.QueueText(230, 120, 0xffffffffu, "later");
    EXPECT_EQ(g_GrobalObject.TextQueue.size(), 1u);
    fake::ClearLog();
    m_text.DrawQueuedTexts();
    // The second flush draws nothing, so the first one took the text off the queue.
    m_text.DrawQueuedTexts();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"text-begin 48", "text 230 120 ffffffff later",
                                                       "text-end", "text-begin 48", "text-end"}));
}

TEST_F(TextQueueTest, TheHolderDestroysItsFont) {
    VHANDLE handle = 0;
    {
        CDrawText holder;
        holder.m_pFont = new VelmaronDll::CText2D();
        VELMARON(Text2DConstructor)(&holder.m_pFont->m_Handle);
        handle = holder.m_pFont->m_Handle;
        fake::ClearLog();
    }
    // Leaving the scope destroyed the holder, which deleted its font's handle and made no other
    // logged call.
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"text2d-delete " + std::to_string(handle)}));
    fake::ClearLog();
    { CDrawText empty; }
    EXPECT_TRUE(fake::Lines().empty());  // no font, no engine call
}

TEST_F(TextQueueTest, TheFinalizerFreesTextsStillQueued) {
    // Left queued on purpose: the fixture's WinMainStaticExit must delete them (the leak
    // checker of the sanitizer build reports it otherwise).
    g_GrobalObject.QueueText(0, 0, 0xffffffffu, "left over");
    g_GrobalObject.QueueText(0, 0, 0xffffffffu, "and another");
    EXPECT_EQ(g_GrobalObject.TextQueue.size(), 2u);
}

// A window procedure that answers 0 to every message.
LRESULT IgnoreMessages(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

TEST(Screen, BaseOperationsDoNothingAndQuitPostsClose) {
    fake::GameFixture game;
    HWND window = CompatCreateMainWindow(&IgnoreMessages, nullptr);
    g_hWnd = window;
    fake::ClearLog();
    CScreen* screen = new CScreen();
    screen->Restore();
    screen->Release();
    screen->Frame();
    screen->Spare1();
    screen->Spare2();
    MSG msg{};
    // The queue is empty before Quit, so the message found next must come from Quit.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    screen->Quit();
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(msg.lParam, 0);
    // Quit posts exactly one message.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    delete screen;
    // The base operations and the delete made no engine call at all.
    EXPECT_TRUE(fake::Lines().empty());
    // g_hWnd is cleared before the window is destroyed so it never names a dead window.
    g_hWnd = nullptr;
    CompatDestroyMainWindow(window);
}

}  // namespace
