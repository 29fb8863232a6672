// The game screen on the recording fake engine, with a texture table of named sheets, and
// frames driven the way the main loop drives them: poll the input, then one Frame.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "fake_graphics.h"
#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "framework/InputManager.h"
#include "platform/Application.h"
#include "screens/ScreenStage.h"

namespace screens_test {

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_graphics.SetUp();
        fake::ClearLog();
    }

    void TearDown() override {
        m_screen.reset();
        m_graphics.TearDown();
        g_GrobalObject.ClearTextQueue();
        DrainMessages();
        CompatSetKeyDown(VK_F1, FALSE);
        GetAsyncKeyState(VK_F1);
    }

    CScreenStage& Screen() {
        if (!m_screen) m_screen = std::make_unique<CScreenStage>();
        return *m_screen;
    }

    // One frame with exactly these engine buttons held and the stick at (x, y).
    void Frame(std::initializer_list<int> held = {}, int x = 0, int y = 0) {
        fake::ReleaseAll();
        for (int b : held) fake::SetHeld(b, true);
        fake::SetStick(x, y);
        fake::Poll();
        Screen().Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // A push of the buttons in one frame, then a frame with nothing held.
    void Tap(std::initializer_list<int> held, int x = 0, int y = 0) {
        Frame(held, x, y);
        Frame();
    }

    // Runs the title from its first frame to the menu: music, one story frame, skip, the
    // title music and the menu's first frame (which releases the menu key's latch).
    void ToMenu() {
        Frame();     // state 0
        Frame({8});  // story, skipped
        Frame();     // state 2: title music
        Frame();     // the menu
    }
    // From the menu through "NEW GAME" to the select's first drawn frame.
    void ToSelect() {
        ToMenu();
        Frame({8});  // menu: NEW GAME
        Frame();     // state 4
        Frame();     // select state 0
    }
    // Into a stage with the select's first entry (ALPHA) decided.
    void ToStage() {
        ToSelect();
        Frame({8});  // confirm
        Frame();     // decide and start the stage
    }

    static std::vector<std::string> Lines(const std::string& what) { return fake::Lines(what); }
    static std::vector<std::string> TextsOf() {
        std::vector<std::string> out;
        for (const fake::TextDraw& t : fake::Texts())
            out.push_back(std::to_string(t.x) + " " + std::to_string(t.y) + " " + t.bytes);
        return out;
    }
    static std::vector<MSG> DrainMessages() {
        std::vector<MSG> messages;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) messages.push_back(msg);
        return messages;
    }

    fake::GameFixture m_fixture;
    fake_graphics::FakeGraphics m_graphics;
    std::unique_ptr<CScreenStage> m_screen;
};

}  // namespace screens_test
