// The keyboard and the joystick through SDL itself: key events pushed into SDL's queue and
// SDL's virtual joystick, read by the engine in a window of SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "engine.h"
#include "engine_test_support.h"
#include "input_probe.h"
#include "virtual_pads.h"

using namespace engine_test;

namespace {

// The game's default map: Z X C A S D E Space Return Q, joystick buttons 0..9.
constexpr int kKeys[10] = {0x2C, 0x2D, 0x2E, 0x1E, 0x1F, 0x20, 0x12, 0x39, 0x1C, 0x10};
constexpr int kJoys[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// A pad's GUID as the layout files list it: without the check sum of its name (the GUID's bytes
// 2 and 3).
std::string ListedGuid(SDL_Joystick* pad) {
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad), guid, sizeof guid);
    std::fill(guid + 4, guid + 8, '0');
    return guid;
}

class DeviceInput : public ::testing::Test {
protected:
    // The dummy driver's window never has the keyboard focus, and SDL ignores a pad while
    // the program's windows are all in the background.
    static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
    static void TearDownTestSuite() { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }

    // `automation` goes into [automation]; no setting there reads the real devices.
    void Start(const std::string& automation = "") {
        WriteFile("Data/Config.dat", "[display]\nwindowed=1\n[automation]\n" + automation);
        Open();
    }
    // With Data/Config.dat as the test left it.
    void Open() { ASSERT_NO_FATAL_FAILURE(OpenInputWindow(&m_Error, &m_Format, &m_Input, kKeys, kJoys)); }
    void TearDown() override {
        if (m_Input) VelmaronInputDestructor(&m_Input);
        for (VirtualPad* pad : {&m_Pad, &m_Second}) {
            if (pad->handle) SDL_JoystickClose(pad->handle);
            if (pad->id >= 0) SDL_JoystickDetachVirtual(DeviceIndex(pad->id));
        }
        if (m_JoystickUp) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        if (m_Format) VelmaronFormatDestructor(&m_Format);
        if (m_Error) VelmaronErrorDestructor(&m_Error);
        CompatResetMessageQueue();
        WindowCommands::Seen().clear();
    }

    // `mod`: the modifiers SDL reports with the event, as it does after the modifier's own
    // key event.
    static void PushKey(SDL_Scancode scancode, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.key.repeat = repeat ? 1 : 0;
        ev.key.keysym.scancode = scancode;
        ev.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        ev.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }

    std::vector<WORD> TakeCommands() { return WindowCommands::Take(m_Format); }
    static void Tap(SDL_Scancode scancode) {
        PushKey(scancode, true);
        PushKey(scancode, false);
    }

    // A virtual pad of the test's, with the test's own handle to set its state.
    struct VirtualPad {
        SDL_JoystickID id = -1;  // SDL's instance id, which stays the pad's while it is in
        SDL_Joystick* handle = nullptr;
    };
    static int DeviceIndex(SDL_JoystickID id) { return virtual_pads::DeviceIndex(id); }

    using PadKind = virtual_pads::Kind;

    // Plugs in a pad after the test's pads already in.
    void PlugPad(VirtualPad& pad, PadKind kind = PadKind::kJoystick) {
        // The test's own hold on SDL's joysticks, so that they outlive the engine's.
        if (!m_JoystickUp) {
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
            m_JoystickUp = true;
        }
        ASSERT_EQ(SDL_NumJoysticks(), (m_Pad.id >= 0) + (m_Second.id >= 0))
            << "a real joystick is plugged in";
        const int index = virtual_pads::Attach(kind, "Test Controller");
        ASSERT_GE(index, 0) << SDL_GetError();
        pad.handle = SDL_JoystickOpen(index);
        ASSERT_NE(pad.handle, nullptr) << SDL_GetError();
        pad.id = SDL_JoystickInstanceID(pad.handle);
        for (int axis = 0; axis < SDL_JoystickNumAxes(pad.handle); ++axis)
            SetAxis(pad, axis, virtual_pads::Rest(kind, axis));
    }
    void PullPad(VirtualPad& pad) {
        SDL_JoystickClose(pad.handle);
        pad.handle = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(DeviceIndex(pad.id)), 0) << SDL_GetError();
        pad.id = -1;
    }
    // The pad's state as its driver reports it, taken in by SDL before the next poll.
    static void SetButton(const VirtualPad& pad, int button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad.handle, button, down ? 1 : 0), 0);
        SDL_PumpEvents();
    }
    static void SetAxis(const VirtualPad& pad, int axis, Sint16 value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad.handle, axis, value), 0);
        SDL_PumpEvents();
    }
    // The same on the first pad the test plugged in.
    void PlugPad(PadKind kind = PadKind::kJoystick) { PlugPad(m_Pad, kind); }
    void PullPad() { PullPad(m_Pad); }
    void SetButton(int button, bool down) { SetButton(m_Pad, button, down); }
    void SetAxis(int axis, Sint16 value) { SetAxis(m_Pad, axis, value); }
    // The first pad's hat (a joystick) or D-pad (a game controller) held as SDL_HAT_* says.
    void HoldDPad(PadKind kind, Uint8 hat) {
        if (kind == PadKind::kJoystick) {
            ASSERT_EQ(SDL_JoystickSetVirtualHat(m_Pad.handle, 0, hat), 0);
            SDL_PumpEvents();
            return;
        }
        SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, (hat & SDL_HAT_UP) != 0);
        SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, (hat & SDL_HAT_DOWN) != 0);
        SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, (hat & SDL_HAT_LEFT) != 0);
        SetButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, (hat & SDL_HAT_RIGHT) != 0);
    }

    Poll Detect() { return engine_test::Detect(m_Input); }

    // Trace.log lines that start with `prefix`.
    static std::vector<std::string> LogLines(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : ReadLines("Trace.log")) {
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        }
        return found;
    }

    ScratchDir m_Dir;
    VHANDLE m_Error = 0;
    VHANDLE m_Format = 0;
    VHANDLE m_Input = 0;
    bool m_JoystickUp = false;
    VirtualPad m_Pad;
    VirtualPad m_Second;
};

TEST_F(DeviceInput, AKeyTappedBetweenTwoPollsIsHeldAndPushedForOnePoll) {
    Start();
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    Tap(SDL_SCANCODE_Z);  // button 0
    EXPECT_EQ(Detect(), (Poll{0x1, 0x1, 0, 0}));
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    // Several taps and an arrow key in one gap; the stick reads the tapped direction once.
    Tap(SDL_SCANCODE_A);       // button 3
    Tap(SDL_SCANCODE_RETURN);  // button 8
    Tap(SDL_SCANCODE_LEFT);
    Tap(SDL_SCANCODE_KP_2);
    EXPECT_EQ(Detect(), (Poll{0x108, 0x108, -1000, 1000}));
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    // Tapped in two polls running: held at both, so pushed at the first only.
    Tap(SDL_SCANCODE_X);
    EXPECT_EQ(Detect(), (Poll{0x2, 0x2, 0, 0}));
    Tap(SDL_SCANCODE_X);
    EXPECT_EQ(Detect(), (Poll{0x2, 0, 0, 0}));
}

TEST_F(DeviceInput, KeyRepeatsAndUnmappedKeysLatchNothing) {
    Start();
    PushKey(SDL_SCANCODE_Z, true, /*repeat=*/true);  // the repeat of a key already let go of
    PushKey(SDL_SCANCODE_Z, false);
    Tap(SDL_SCANCODE_B);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
}

TEST_F(DeviceInput, ATapIsForgottenWhenTheWindowGoesAway) {
    Start();
    Tap(SDL_SCANCODE_Z);
    VelmaronInputEventActive(m_Input, FALSE);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
}

TEST_F(DeviceInput, APadAtStartIsReadButtonsStickAndTaps) {
    PlugPad();
    Start();
    ASSERT_EQ(LogLines("joystick: ").size(), 1u) << ReadText("Trace.log");
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    SetButton(3, true);
    EXPECT_EQ(Detect(), (Poll{0x8, 0x8, 0, 0}));
    EXPECT_EQ(Detect(), (Poll{0x8, 0, 0, 0}));  // held across polls
    SetButton(3, false);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    // Pressed and let go of before the poll: held for that poll only.
    SetButton(8, true);
    SetButton(8, false);
    EXPECT_EQ(Detect(), (Poll{0x100, 0x100, 0, 0}));
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    SetAxis(0, 32767);
    SetAxis(1, -32768);
    EXPECT_EQ(Detect(), (Poll{0, 0, 1000, -1000}));
    SetAxis(0, -16384);
    SetAxis(1, 0);
    EXPECT_EQ(Detect(), (Poll{0, 0, -500, 0}));
    // The keyboard's arrows come before the stick.
    Tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Detect(), (Poll{0, 0, 1000, 0}));
}

TEST_F(DeviceInput, APadPluggedInLaterPulledOutAndBackIsFollowed) {
    Start();
    EXPECT_EQ(LogLines("no joystick").size(), 1u);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    PlugPad();
    SetButton(0, true);
    EXPECT_EQ(Detect(), (Poll{0x1, 0x1, 0, 0}));  // used at the first poll after it came
    EXPECT_EQ(LogLines("joystick connected: ").size(), 1u) << ReadText("Trace.log");

    // Pulled out with a button down and the stick pushed: everything lets go.
    SetAxis(0, 32767);
    SetButton(5, true);
    EXPECT_EQ(Detect(), (Poll{0x21, 0x20, 1000, 0}));
    PullPad();
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    EXPECT_EQ(LogLines("joystick removed: ").size(), 1u) << ReadText("Trace.log");
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    // Its replacement.
    PlugPad();
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    SetButton(9, true);
    EXPECT_EQ(Detect(), (Poll{0x200, 0x200, 0, 0}));
    EXPECT_EQ(LogLines("joystick connected: ").size(), 2u) << ReadText("Trace.log");
    EXPECT_EQ(LogLines("joystick removed: ").size(), 1u);
}

TEST_F(DeviceInput, OfTwoPadsOnlyTheOneInUseIsReadAndTheOtherIsTakenWhenItIsPulledOut) {
    PlugPad(m_Pad);
    PlugPad(m_Second);
    Start();
    ASSERT_EQ(LogLines("joystick: ").size(), 1u) << ReadText("Trace.log");  // the first one only
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    // The second pad, not in use: held, tapped between two polls or its stick pushed, it is
    // never read.
    SetButton(m_Second, 2, true);
    SetAxis(m_Second, 0, 32767);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    SetButton(m_Second, 4, true);
    SetButton(m_Second, 4, false);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    SetButton(m_Pad, 1, true);
    EXPECT_EQ(Detect(), (Poll{0x2, 0x2, 0, 0}));

    // The one in use pulled out with its button 1 down, just after a tap on the other: the
    // other is taken at once and read as it is now (button 2 down, the stick right); the
    // button of the pad gone lets go, and the tap from before the other was taken is no press.
    SetButton(m_Second, 6, true);
    SetButton(m_Second, 6, false);
    PullPad(m_Pad);
    EXPECT_EQ(Detect(), (Poll{0x4, 0x4, 1000, 0}));
    EXPECT_EQ(LogLines("joystick removed: ").size(), 1u) << ReadText("Trace.log");
    EXPECT_EQ(LogLines("joystick connected: ").size(), 1u) << ReadText("Trace.log");

    // From now on it is the pad: its buttons, its taps and its stick.
    SetButton(m_Second, 2, false);
    SetAxis(m_Second, 0, 0);
    SetAxis(m_Second, 1, -32768);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, -1000}));
    SetButton(m_Second, 7, true);
    SetButton(m_Second, 7, false);
    EXPECT_EQ(Detect(), (Poll{0x80, 0x80, 0, -1000}));
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, -1000}));
}

// ---- Pads read by their layout --------------------------------------------------------

// One button or trigger of a game controller and the engine button it is with the game's
// default map (engine button b on joystick button b).
struct LayoutCase {
    const char* name;
    int button;   // SDL_GameControllerButton, or -1
    int trigger;  // SDL_GameControllerAxis, or -1
    unsigned engine;
};
constexpr LayoutCase kLayoutCases[] = {
    {"A: weak kick", SDL_CONTROLLER_BUTTON_A, -1, 0x1},
    {"B: middle kick", SDL_CONTROLLER_BUTTON_B, -1, 0x2},
    {"RT: strong kick", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0x4},
    {"X: weak punch", SDL_CONTROLLER_BUTTON_X, -1, 0x8},
    {"Y: middle punch", SDL_CONTROLLER_BUTTON_Y, -1, 0x10},
    {"RB: strong punch", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, 0x20},
    {"LT", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0x40},
    {"Back", SDL_CONTROLLER_BUTTON_BACK, -1, 0x80},
    {"Start: start", SDL_CONTROLLER_BUTTON_START, -1, 0x100},
    {"LB: guard", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, 0x200},
    // Nothing of the game's: the raw numbers of these are joystick buttons 5, 7 and 8.
    {"Guide", SDL_CONTROLLER_BUTTON_GUIDE, -1, 0},
    {"left stick's click", SDL_CONTROLLER_BUTTON_LEFTSTICK, -1, 0},
    {"right stick's click", SDL_CONTROLLER_BUTTON_RIGHTSTICK, -1, 0},
    {"D-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0},
};

TEST_F(DeviceInput, APadOfAKnownLayoutGivesTheGameItsButtonsInTheLayoutsOrder) {
    PlugPad(PadKind::kController);
    Start();
    EXPECT_EQ(LogLines("joystick: Test Controller (read by its layout)").size(), 1u) << ReadText("Trace.log");
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        auto press = [&c, this](bool down) {
            if (c.button >= 0) {
                SetButton(c.button, down);
            } else {
                SetAxis(c.trigger, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
            }
        };
        press(true);
        EXPECT_EQ(Detect().held, c.engine);
        EXPECT_EQ(Detect(), (Poll{c.engine, 0, 0, c.button == SDL_CONTROLLER_BUTTON_DPAD_UP ? -1000 : 0}));
        press(false);
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
        // Pressed and let go of between two polls.
        press(true);
        press(false);
        EXPECT_EQ(Detect().pushed, c.engine);
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    }
}

// A trigger's readings and what each poll after it sees of the strong kick (engine button 2).
struct TriggerStep {
    Sint16 raw;  // the trigger's raw axis: -32768 at the low end, 32767 all the way in
    unsigned held;
    unsigned pushed;
};
struct TriggerCase {
    const char* name;
    Sint16 rest;
    std::vector<TriggerStep> steps;
};

TEST_F(DeviceInput, ATriggerCountsFromItsRestAndAWobbleIsOnePress) {
    const TriggerCase cases[] = {
        {"resting at the low end: in past half its travel, out under three eighths",
         SDL_JOYSTICK_AXIS_MIN,
         {{-32000, 0, 0},  // its first report, near its rest
          {SDL_JOYSTICK_AXIS_MIN, 0, 0},
          {-1000, 0, 0},
          {1000, 0x4, 0x4},
          {-1000, 0x4, 0},  // wobbling back under half: still in
          {1000, 0x4, 0},
          {32767, 0x4, 0},
          {-9000, 0, 0},  // under three eighths: out
          {-1000, 0, 0},
          {1000, 0x4, 0x4}}},
        // SDL reads a trigger as 0 until its pad reports it: one whose first report is all the
        // way in is in.
        {"jumping all the way in at its first report",
         SDL_JOYSTICK_AXIS_MIN,
         {{32767, 0x4, 0x4}, {SDL_JOYSTICK_AXIS_MIN, 0, 0}, {1000, 0x4, 0x4}, {-9000, 0, 0}}},
        // A trigger on a full-range axis that rests centred reads half its range at rest.
        {"resting at the middle, wobbling by one",
         0,
         {{0, 0, 0},
          {1, 0, 0},
          {-1, 0, 0},
          {1, 0, 0},
          {16000, 0, 0},
          {16500, 0x4, 0x4},
          {32767, 0x4, 0},
          {32766, 0x4, 0},
          {32767, 0x4, 0},
          {1, 0, 0},
          {0, 0, 0}}},
    };
    PlugPad(PadKind::kController);
    Start();
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh, the pad's rest is learnt anew.
        PullPad();
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
        PlugPad(PadKind::kController);
        SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.rest);
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));  // taken at this poll; what moves from now on reports
        for (const TriggerStep& step : c.steps) {
            SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, step.raw);
            EXPECT_EQ(Detect(), (Poll{step.held, step.pushed, 0, 0})) << step.raw;
        }
    }
    // Halfway in and out again between two polls: no press.
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -1000);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    // All the way in and out again: one press.
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32766);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    EXPECT_EQ(Detect(), (Poll{0x4, 0x4, 0, 0}));
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
}

// A stick's axis reading and what the game reads of it, on either axis and either kind of pad.
struct StickCase {
    const char* name;
    Sint16 raw;
    int read;
};
constexpr StickCase kStickCases[] = {
    {"centred", 0, 0},
    {"a worn stick's rest", 2500, 0},
    {"the other way", -2500, 0},
    {"an 8-bit stick's centre, 128 of 255", static_cast<Sint16>(128 * 65535 / 255 - 32768), 0},
    {"the dead zone's edge", 7849, 0},
    {"the dead zone's other edge", -7849, 0},
    {"just past it", 7850, 239},
    {"just past the other", -7850, -239},
    {"half way", 16384, 500},
    {"half way back", -16384, -500},
    {"all the way", 32767, 1000},
    {"all the way back", -32768, -1000},
};

TEST_F(DeviceInput, AStickWithinItsDeadZoneReadsNothingAndPastItKeepsItsScale) {
    Start();
    for (PadKind kind : {PadKind::kJoystick, PadKind::kController}) {
        SCOPED_TRACE(kind == PadKind::kJoystick ? "a joystick" : "a game controller");
        PlugPad(kind);
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
        for (const StickCase& c : kStickCases) {
            SCOPED_TRACE(c.name);
            SetAxis(0, c.raw);
            EXPECT_EQ(Detect(), (Poll{0, 0, c.read, 0}));
            SetAxis(0, 0);
            SetAxis(1, c.raw);
            EXPECT_EQ(Detect(), (Poll{0, 0, 0, c.read}));
            SetAxis(1, 0);
        }
        PullPad();
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    }
}

TEST_F(DeviceInput, TheDPadAndTheHatWorkWithTheStickRestingOffCentre) {
    Start();
    for (PadKind kind : {PadKind::kJoystick, PadKind::kController}) {
        SCOPED_TRACE(kind == PadKind::kJoystick ? "a joystick's hat" : "a game controller's D-pad");
        PlugPad(kind);
        SetAxis(0, 2500);
        SetAxis(1, -7000);
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
        auto press = [&](bool right, bool up) {
            HoldDPad(kind, (right ? SDL_HAT_RIGHT : 0) | (up ? SDL_HAT_UP : 0));
        };
        press(true, false);
        EXPECT_EQ(Detect(), (Poll{0, 0, 1000, 0}));
        press(true, true);
        EXPECT_EQ(Detect(), (Poll{0, 0, 1000, -1000}));
        press(false, false);
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
        // Pushed past the dead zone, the stick gives way to the D-pad held.
        SetAxis(0, -16384);
        press(true, true);
        EXPECT_EQ(Detect(), (Poll{0, 0, 1000, -1000}));
        press(false, false);
        PullPad();
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    }
}

// The stick where it rests or is pushed, the D-pad or hat held (SDL_HAT_*), and what the game
// reads. A D-pad held is the direction on both axes, whatever the stick reads: the stick's
// reading is not added to it on the axis the D-pad leaves alone.
struct DPadCase {
    const char* name;
    Sint16 stickX, stickY;
    Uint8 held;
    int x, y;
};
constexpr DPadCase kDPadCases[] = {
    {"resting past the dead zone, let go of", 9000, 9000, SDL_HAT_CENTERED, 274, 274},
    {"resting past the dead zone, up", 9000, 9000, SDL_HAT_UP, 0, -1000},
    {"resting past the dead zone, down", 9000, 9000, SDL_HAT_DOWN, 0, 1000},
    {"resting past the dead zone, left", 9000, 9000, SDL_HAT_LEFT, -1000, 0},
    {"resting past the dead zone, right", 9000, 9000, SDL_HAT_RIGHT, 1000, 0},
    {"resting past the dead zone, up and left", 9000, 9000, SDL_HAT_LEFTUP, -1000, -1000},
    {"resting past the dead zone, down and right", 9000, 9000, SDL_HAT_RIGHTDOWN, 1000, 1000},
    {"resting past the other way, let go of", -9000, -9000, SDL_HAT_CENTERED, -274, -274},
    {"resting past the other way, down", -9000, -9000, SDL_HAT_DOWN, 0, 1000},
    {"resting past the other way, right", -9000, -9000, SDL_HAT_RIGHT, 1000, 0},
    {"resting within the dead zone, let go of", 2500, -7000, SDL_HAT_CENTERED, 0, 0},
    {"resting within the dead zone, up", 2500, -7000, SDL_HAT_UP, 0, -1000},
    {"pushed all the way, let go of", 32767, -32768, SDL_HAT_CENTERED, 1000, -1000},
    {"pushed all the way, down", 32767, -32768, SDL_HAT_DOWN, 0, 1000},
    {"pushed all the way, left and down", 32767, -32768, SDL_HAT_LEFTDOWN, -1000, 1000},
};

TEST_F(DeviceInput, TheDPadAndTheHatHeldDecideTheDirectionWhateverTheStickReads) {
    Start();
    for (PadKind kind : {PadKind::kJoystick, PadKind::kController}) {
        SCOPED_TRACE(kind == PadKind::kJoystick ? "a joystick's hat" : "a game controller's D-pad");
        PlugPad(kind);
        const DPadCase* alone = nullptr;  // the last case of the stick with nothing held
        for (const DPadCase& c : kDPadCases) {
            SCOPED_TRACE(c.name);
            SetAxis(0, c.stickX);
            SetAxis(1, c.stickY);
            HoldDPad(kind, c.held);
            EXPECT_EQ(Detect(), (Poll{0, 0, c.x, c.y}));
            if (c.held == SDL_HAT_CENTERED) alone = &c;
            // Let go of, the stick reads as it does alone.
            HoldDPad(kind, SDL_HAT_CENTERED);
            if (alone && alone->stickX == c.stickX && alone->stickY == c.stickY) {
                EXPECT_EQ(Detect(), (Poll{0, 0, alone->x, alone->y}));
            }
        }
        // The keyboard's arrows still come first, each on its own axis.
        SetAxis(0, 9000);
        SetAxis(1, 9000);
        HoldDPad(kind, SDL_HAT_LEFTUP);
        Tap(SDL_SCANCODE_RIGHT);
        EXPECT_EQ(Detect(), (Poll{0, 0, 1000, -1000}));
        Tap(SDL_SCANCODE_DOWN);
        EXPECT_EQ(Detect(), (Poll{0, 0, -1000, 1000}));
        HoldDPad(kind, SDL_HAT_CENTERED);
        SetAxis(0, 0);
        SetAxis(1, 0);
        PullPad();
        EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    }
}

TEST_F(DeviceInput, ALayoutsDPadAndLeftStickAreTheStick) {
    PlugPad(PadKind::kController);
    Start();
    const struct {
        int button;
        int x, y;
    } dpad[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, 0, -1000},
                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 1000},
                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1000, 0},
                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1000, 0}};
    for (const auto& d : dpad) {
        SetButton(d.button, true);
        EXPECT_EQ(Detect(), (Poll{0, 0, d.x, d.y})) << d.button;
        SetButton(d.button, false);
    }
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(Detect(), (Poll{0, 0, -1000, 1000}));
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));

    // The left stick scaled as a joystick's; the right stick is nothing.
    SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(Detect(), (Poll{0, 0, 1000, -1000}));
    SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -16384);
    SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(Detect(), (Poll{0, 0, -500, 0}));
    // The keyboard's arrows, then the D-pad held, then the stick.
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    Tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Detect(), (Poll{0, 0, 1000, -1000}));
    EXPECT_EQ(Detect(), (Poll{0, 0, -1000, -1000}));
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    SetButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_EQ(Detect(), (Poll{0, 0, -500, 0}));
    SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
}

TEST_F(DeviceInput, PadsOfEitherKindSwappedWhileTheGameRunsAreEachReadTheirWay) {
    PlugPad(PadKind::kController);
    Start();
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    // Its raw button 8 is the right stick's click; Start is joystick button 8.
    SetButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    SetButton(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(Detect(), (Poll{0x100, 0x100, 0, 0}));

    // Pulled with Start down; a joystick comes in its place, read by its numbers.
    PullPad();
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    PlugPad(PadKind::kJoystick);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    SetButton(8, true);
    SetButton(8, false);
    SetButton(6, true);
    EXPECT_EQ(Detect(), (Poll{0x140, 0x140, 0, 0}));
    const std::vector<std::string> connected = LogLines("joystick connected: ");
    ASSERT_EQ(connected.size(), 1u) << ReadText("Trace.log");
    EXPECT_NE(connected[0].find("(read by its button numbers)"), std::string::npos) << connected[0];

    // And back: a controller again, its presses between two polls latched by the layout.
    PullPad();
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    PlugPad(PadKind::kController);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    SetButton(SDL_CONTROLLER_BUTTON_START, true);
    SetButton(SDL_CONTROLLER_BUTTON_START, false);
    SetButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
    SetButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, false);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    EXPECT_EQ(Detect(), (Poll{0x140, 0x140, 0, 0}));
    EXPECT_EQ(LogLines("joystick connected: Test Controller (read by its layout)").size(), 1u)
        << ReadText("Trace.log");
    EXPECT_EQ(LogLines("joystick removed: ").size(), 2u);
}

TEST_F(DeviceInput, ThePlayersGameControllerDbGivesAJoystickItsLayout) {
    PlugPad(PadKind::kJoystick);
    const std::string guid = ListedGuid(m_Pad.handle);
    // One layout for this joystick, one for no pad here; a line of another system is not read.
    WriteFile("gamecontrollerdb.txt",
              std::string("# the player's\n") + guid +
                  ",Player's Pad,a:b5,start:b0,dpdown:h0.4,leftx:a1,platform:Linux,\n"
                  "03000000aaaa0000bbbb000000000000,Other Pad,a:b0,platform:Linux,\n" +
                  guid + ",Elsewhere,a:b1,platform:Windows,\n");
    Start();
    EXPECT_EQ(LogLines("pad layouts gamecontrollerdb.txt: 2 added").size(), 1u) << ReadText("Trace.log");
    EXPECT_EQ(LogLines("joystick: Player's Pad (read by its layout)").size(), 1u) << ReadText("Trace.log");
    SetButton(0, true);
    SetButton(5, true);
    SetButton(8, true);
    EXPECT_EQ(Detect(), (Poll{0x101, 0x101, 0, 0}));
    SetAxis(1, 32767);
    EXPECT_EQ(Detect(), (Poll{0x101, 0, 1000, 0}));
}

// The community's files are often saved with a byte order mark: it is no part of the first GUID.
TEST_F(DeviceInput, AByteOrderMarkBeforeTheFirstLayoutIsPassedOver) {
    PlugPad(PadKind::kJoystick);
    WriteFile("gamecontrollerdb.txt",
              "\xEF\xBB\xBF" + ListedGuid(m_Pad.handle) + ",Marked Pad,a:b5,platform:Linux,\n");
    Start();
    EXPECT_EQ(LogLines("pad layouts gamecontrollerdb.txt: 1 added").size(), 1u) << ReadText("Trace.log");
    EXPECT_EQ(LogLines("joystick: Marked Pad (read by its layout)").size(), 1u) << ReadText("Trace.log");
}

// The settings, the pad layouts and the input script, each when what stands at its name is no
// regular file within its bound: named with why, at once, and the engine goes on as without it.
class UnreadablePlayersFile : public DeviceInput, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadablePlayersFile, PadLayoutsAreNamedAndThePadReadByItsNumbers) {
    PlugPad(PadKind::kJoystick);
    const std::string why = PlaceUnreadable("gamecontrollerdb.txt", GetParam(), kCompatPadLayoutsBound);
    Start();
    EXPECT_EQ(LogLines("pad layouts gamecontrollerdb.txt cannot be read: " + why).size(), 1u)
        << ReadText("Trace.log");
    ASSERT_EQ(LogLines("joystick: ").size(), 1u);
    EXPECT_NE(LogLines("joystick: ")[0].find("(read by its button numbers)"), std::string::npos);
    SetButton(8, true);
    EXPECT_EQ(Detect(), (Poll{0x100, 0x100, 0, 0}));
}

TEST_P(UnreadablePlayersFile, AnInputScriptIsNamedAndNothingIsHeld) {
    const std::string why = PlaceUnreadable("input.txt", GetParam(), kCompatInputScriptBound);
    Start("input=input.txt\n");
    EXPECT_EQ(LogLines("input script input.txt: input.txt: " + why + "; nothing is held").size(), 1u)
        << ReadText("Trace.log");
    Tap(SDL_SCANCODE_C);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
}

TEST_P(UnreadablePlayersFile, TheSettingsAreNamedAndTheDefaultsTaken) {
    const std::string why = PlaceUnreadable("Data/Config.dat", GetParam(), kCompatSettingsBound);
    Open();
    EXPECT_EQ(LogLines("Data/Config.dat: Data/Config.dat: " + why + "; default settings").size(), 1u)
        << ReadText("Trace.log");
}

std::string KindId(const ::testing::TestParamInfo<Unreadable>& info) {
    static const char* const kIds[] = {"Fifo", "DevZero", "Folder", "PastBound"};
    return kIds[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadablePlayersFile, ::testing::ValuesIn(kUnreadables), KindId);

// Settings saved with a byte order mark read as the same settings without one.
TEST_F(DeviceInput, SettingsAndAScriptWithAByteOrderMarkAreRead) {
    WriteFile("input.txt",
              "\xEF\xBB\xBF"
              "2: b1\n3:\n");
    WriteFile("Data/Config.dat", "\xEF\xBB\xBF[display]\nwindowed=1\n[automation]\ninput=input.txt\n");
    Open();
    EXPECT_TRUE(LogLines("Data/Config.dat").empty()) << ReadText("Trace.log");
    EXPECT_TRUE(LogLines("input script").empty()) << ReadText("Trace.log");
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    EXPECT_EQ(Detect(), (Poll{0x2, 0x2, 0, 0}));
}

TEST_F(DeviceInput, TheInputScriptReplacesKeyboardAndPad) {
    WriteFile("input.txt", "2: b1 left\n3:\n");
    PlugPad();
    Start("input=input.txt\n");
    SetButton(0, true);
    SetAxis(1, 32767);
    Tap(SDL_SCANCODE_C);
    Tap(SDL_SCANCODE_UP);
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    Tap(SDL_SCANCODE_C);
    EXPECT_EQ(Detect(), (Poll{0x2, 0x2, -1000, 0}));
    EXPECT_EQ(Detect(), (Poll{0, 0, 0, 0}));
    EXPECT_TRUE(LogLines("joystick").empty()) << ReadText("Trace.log");
}

// ---- Alt+Enter --------------------------------------------------------------------------

constexpr WORD kToggleFullscreen = 40010;

// The default map with the keypad's Enter in place of Q, so that both Enter keys are buttons:
// Return is button 8 (0x100), the keypad's Enter button 9 (0x200).
constexpr int kKeysWithKeypadEnter[10] = {0x2C, 0x2D, 0x2E, 0x1E, 0x1F, 0x20, 0x12, 0x39, 0x1C, 0x9C};

// One key event pushed into SDL, or a poll and the buttons it reads held and pushed.
struct KeyStep {
    enum Kind { kDown, kRepeat, kUp, kPoll } kind;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    Uint16 mod = KMOD_NONE;  // SDL's modifiers with the event
    unsigned buttons = 0;    // kPoll
};
KeyStep Down(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    return {KeyStep::kDown, key, mod};
}
// An auto-repeat of a key held down, as SDL marks it.
KeyStep Repeat(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    return {KeyStep::kRepeat, key, mod};
}
KeyStep Up(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    return {KeyStep::kUp, key, mod};
}
KeyStep PollSees(unsigned buttons) {
    return {KeyStep::kPoll, SDL_SCANCODE_UNKNOWN, KMOD_NONE, buttons};
}

struct ChordCase {
    const char* name;
    std::vector<KeyStep> steps;
    size_t toggles;  // window / fullscreen commands over the whole case
    friend void PrintTo(const ChordCase& c, std::ostream* os) { *os << c.name; }
};

class AltEnter : public DeviceInput, public ::testing::WithParamInterface<ChordCase> {};

// Events pushed into SDL reach the engine's latch, not SDL's key state: each poll reads what
// went down since the one before.
TEST_P(AltEnter, SwitchesTheWindowAndNeverReachesTheGame) {
    Start();
    VelmaronInputSetConfig(m_Input, 10, kKeysWithKeypadEnter, kJoys);
    const ChordCase& c = GetParam();
    size_t toggles = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const KeyStep& step = c.steps[i];
        if (step.kind == KeyStep::kPoll) {
            for (WORD command : TakeCommands()) toggles += command == kToggleFullscreen;
            EXPECT_EQ(Detect(), (Poll{step.buttons, step.buttons, 0, 0})) << "step " << i;
        } else {
            PushKey(step.key, step.kind != KeyStep::kUp, step.kind == KeyStep::kRepeat, step.mod);
        }
    }
    for (WORD command : TakeCommands()) toggles += command == kToggleFullscreen;
    EXPECT_EQ(toggles, c.toggles);
}

constexpr SDL_Scancode kAlt = SDL_SCANCODE_LALT;
constexpr SDL_Scancode kReturn = SDL_SCANCODE_RETURN;
constexpr SDL_Scancode kKeypadEnter = SDL_SCANCODE_KP_ENTER;

INSTANTIATE_TEST_SUITE_P(
    Chords, AltEnter,
    ::testing::Values(
        ChordCase{"ReturnAlone", {Down(kReturn), Up(kReturn), PollSees(0x100)}, 0},
        ChordCase{"KeypadEnterAlone", {Down(kKeypadEnter), Up(kKeypadEnter), PollSees(0x200)}, 0},
        ChordCase{"ShiftReturnIsNoChord",
                  {Down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Down(kReturn, KMOD_LSHIFT),
                   Up(kReturn, KMOD_LSHIFT), Up(SDL_SCANCODE_LSHIFT), PollSees(0x100)},
                  0},
        ChordCase{"AltReturnTappedBetweenTwoPolls",
                  {Down(kAlt, KMOD_LALT), Down(kReturn, KMOD_LALT), Up(kReturn, KMOD_LALT), Up(kAlt),
                   PollSees(0), PollSees(0)},
                  1},
        ChordCase{"AltKeypadEnter",
                  {Down(kAlt, KMOD_LALT), Down(kKeypadEnter, KMOD_LALT), Up(kKeypadEnter, KMOD_LALT),
                   Up(kAlt), PollSees(0)},
                  1},
        ChordCase{"RightAltReturn",
                  {Down(SDL_SCANCODE_RALT, KMOD_RALT), Down(kReturn, KMOD_RALT), Up(kReturn, KMOD_RALT),
                   Up(SDL_SCANCODE_RALT), PollSees(0)},
                  1},
        ChordCase{"AltReturnAcrossPolls",
                  {Down(kAlt, KMOD_LALT), PollSees(0), Down(kReturn, KMOD_LALT), PollSees(0),
                   Up(kReturn, KMOD_LALT), PollSees(0), Up(kAlt), PollSees(0)},
                  1},
        // Alt let go of first: the Return stays the window's until it is up.
        ChordCase{"AltLetGoOfBeforeReturn",
                  {Down(kAlt, KMOD_LALT), Down(kReturn, KMOD_LALT), Up(kAlt), PollSees(0), Up(kReturn),
                   PollSees(0), Down(kReturn), Up(kReturn), PollSees(0x100)},
                  1},
        // Return already down as the game's when Alt comes: it stays the game's.
        ChordCase{"ReturnBeforeAlt",
                  {Down(kReturn), Down(kAlt, KMOD_LALT), Up(kReturn, KMOD_LALT), Up(kAlt), PollSees(0x100)},
                  0},
        // Alt held over several presses: only the Enter keys are the window's.
        ChordCase{"OtherKeysUnderAltStayTheGames",
                  {Down(kAlt, KMOD_LALT), Down(SDL_SCANCODE_Z, KMOD_LALT), Up(SDL_SCANCODE_Z, KMOD_LALT),
                   Down(kReturn, KMOD_LALT), Up(kReturn, KMOD_LALT), PollSees(0x1), Down(kReturn, KMOD_LALT),
                   Up(kReturn, KMOD_LALT), Up(kAlt), PollSees(0)},
                  2},
        // A plain press in the same gap as the chord counts, before it or after it.
        ChordCase{"PlainReturnThenTheChord",
                  {Down(kReturn), Up(kReturn), Down(kAlt, KMOD_LALT), Down(kReturn, KMOD_LALT),
                   Up(kReturn, KMOD_LALT), Up(kAlt), PollSees(0x100)},
                  1},
        ChordCase{"TheChordThenPlainReturn",
                  {Down(kAlt, KMOD_LALT), Down(kReturn, KMOD_LALT), Up(kReturn, KMOD_LALT), Up(kAlt),
                   Down(kReturn), Up(kReturn), PollSees(0x100)},
                  1},
        // Held for long, the chord's Enter repeats: one press, one switch.
        ChordCase{"AltReturnHeldThroughRepeats",
                  {Down(kAlt, KMOD_LALT), Down(kReturn, KMOD_LALT), Repeat(kReturn, KMOD_LALT), PollSees(0),
                   Repeat(kReturn, KMOD_LALT), Repeat(kReturn, KMOD_LALT), PollSees(0),
                   Up(kReturn, KMOD_LALT), Up(kAlt), PollSees(0)},
                  1},
        ChordCase{"AltKeypadEnterHeldThroughRepeats",
                  {Down(kAlt, KMOD_LALT), Down(kKeypadEnter, KMOD_LALT), Repeat(kKeypadEnter, KMOD_LALT),
                   Repeat(kKeypadEnter, KMOD_LALT), PollSees(0), Up(kKeypadEnter, KMOD_LALT), Up(kAlt),
                   PollSees(0)},
                  1},
        // The game's Return, held when Alt comes, repeats with Alt: still no chord.
        ChordCase{"ReturnBeforeAltHeldThroughRepeats",
                  {Down(kReturn), PollSees(0x100), Down(kAlt, KMOD_LALT), Repeat(kReturn, KMOD_LALT),
                   Repeat(kReturn, KMOD_LALT), PollSees(0), Up(kReturn, KMOD_LALT), Up(kAlt), PollSees(0)},
                  0},
        // Alt let go of and pressed again over the chord's Return: its repeats are no new press.
        ChordCase{"AltAgainOverTheChordsHeldReturn",
                  {Down(kAlt, KMOD_LALT), Down(kReturn, KMOD_LALT), Up(kAlt), Repeat(kReturn),
                   Down(kAlt, KMOD_LALT), Repeat(kReturn, KMOD_LALT), PollSees(0), Up(kReturn, KMOD_LALT),
                   Up(kAlt), PollSees(0)},
                  1}),
    [](const ::testing::TestParamInfo<ChordCase>& info) { return std::string(info.param.name); });

}  // namespace
