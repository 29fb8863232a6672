// The Input family: ten engine buttons bound to DirectInput key codes and joystick buttons,
// one poll per frame, pushes and holds, and the stick of pad 0.
#include <SDL.h>

#include <bitset>
#include <mutex>
#include <string>
#include <vector>

#include "engine.h"

namespace velmaron {

namespace {

constexpr int kButtons = 10;

struct DikScancode {
    int dik;
    SDL_Scancode scancode;
};

// DirectInput key codes (scan-code set 1) to SDL scancodes.
constexpr DikScancode kDikTable[] = {
    {0x01, SDL_SCANCODE_ESCAPE},      {0x02, SDL_SCANCODE_1},           {0x03, SDL_SCANCODE_2},
    {0x04, SDL_SCANCODE_3},           {0x05, SDL_SCANCODE_4},           {0x06, SDL_SCANCODE_5},
    {0x07, SDL_SCANCODE_6},           {0x08, SDL_SCANCODE_7},           {0x09, SDL_SCANCODE_8},
    {0x0A, SDL_SCANCODE_9},           {0x0B, SDL_SCANCODE_0},           {0x0C, SDL_SCANCODE_MINUS},
    {0x0D, SDL_SCANCODE_EQUALS},      {0x0E, SDL_SCANCODE_BACKSPACE},   {0x0F, SDL_SCANCODE_TAB},
    {0x10, SDL_SCANCODE_Q},           {0x11, SDL_SCANCODE_W},           {0x12, SDL_SCANCODE_E},
    {0x13, SDL_SCANCODE_R},           {0x14, SDL_SCANCODE_T},           {0x15, SDL_SCANCODE_Y},
    {0x16, SDL_SCANCODE_U},           {0x17, SDL_SCANCODE_I},           {0x18, SDL_SCANCODE_O},
    {0x19, SDL_SCANCODE_P},           {0x1A, SDL_SCANCODE_LEFTBRACKET}, {0x1B, SDL_SCANCODE_RIGHTBRACKET},
    {0x1C, SDL_SCANCODE_RETURN},      {0x1D, SDL_SCANCODE_LCTRL},       {0x1E, SDL_SCANCODE_A},
    {0x1F, SDL_SCANCODE_S},           {0x20, SDL_SCANCODE_D},           {0x21, SDL_SCANCODE_F},
    {0x22, SDL_SCANCODE_G},           {0x23, SDL_SCANCODE_H},           {0x24, SDL_SCANCODE_J},
    {0x25, SDL_SCANCODE_K},           {0x26, SDL_SCANCODE_L},           {0x27, SDL_SCANCODE_SEMICOLON},
    {0x28, SDL_SCANCODE_APOSTROPHE},  {0x29, SDL_SCANCODE_GRAVE},       {0x2A, SDL_SCANCODE_LSHIFT},
    {0x2B, SDL_SCANCODE_BACKSLASH},   {0x2C, SDL_SCANCODE_Z},           {0x2D, SDL_SCANCODE_X},
    {0x2E, SDL_SCANCODE_C},           {0x2F, SDL_SCANCODE_V},           {0x30, SDL_SCANCODE_B},
    {0x31, SDL_SCANCODE_N},           {0x32, SDL_SCANCODE_M},           {0x33, SDL_SCANCODE_COMMA},
    {0x34, SDL_SCANCODE_PERIOD},      {0x35, SDL_SCANCODE_SLASH},       {0x36, SDL_SCANCODE_RSHIFT},
    {0x37, SDL_SCANCODE_KP_MULTIPLY}, {0x38, SDL_SCANCODE_LALT},        {0x39, SDL_SCANCODE_SPACE},
    {0x3A, SDL_SCANCODE_CAPSLOCK},    {0x3B, SDL_SCANCODE_F1},          {0x3C, SDL_SCANCODE_F2},
    {0x3D, SDL_SCANCODE_F3},          {0x3E, SDL_SCANCODE_F4},          {0x3F, SDL_SCANCODE_F5},
    {0x40, SDL_SCANCODE_F6},          {0x41, SDL_SCANCODE_F7},          {0x42, SDL_SCANCODE_F8},
    {0x43, SDL_SCANCODE_F9},          {0x44, SDL_SCANCODE_F10},         {0x45, SDL_SCANCODE_NUMLOCKCLEAR},
    {0x46, SDL_SCANCODE_SCROLLLOCK},  {0x47, SDL_SCANCODE_KP_7},        {0x48, SDL_SCANCODE_KP_8},
    {0x49, SDL_SCANCODE_KP_9},        {0x4A, SDL_SCANCODE_KP_MINUS},    {0x4B, SDL_SCANCODE_KP_4},
    {0x4C, SDL_SCANCODE_KP_5},        {0x4D, SDL_SCANCODE_KP_6},        {0x4E, SDL_SCANCODE_KP_PLUS},
    {0x4F, SDL_SCANCODE_KP_1},        {0x50, SDL_SCANCODE_KP_2},        {0x51, SDL_SCANCODE_KP_3},
    {0x52, SDL_SCANCODE_KP_0},        {0x53, SDL_SCANCODE_KP_PERIOD},   {0x57, SDL_SCANCODE_F11},
    {0x58, SDL_SCANCODE_F12},         {0x9C, SDL_SCANCODE_KP_ENTER},    {0x9D, SDL_SCANCODE_RCTRL},
    {0xB5, SDL_SCANCODE_KP_DIVIDE},   {0xB7, SDL_SCANCODE_PRINTSCREEN}, {0xB8, SDL_SCANCODE_RALT},
    {0xC5, SDL_SCANCODE_PAUSE},       {0xC7, SDL_SCANCODE_HOME},        {0xC8, SDL_SCANCODE_UP},
    {0xC9, SDL_SCANCODE_PAGEUP},      {0xCB, SDL_SCANCODE_LEFT},        {0xCD, SDL_SCANCODE_RIGHT},
    {0xCF, SDL_SCANCODE_END},         {0xD0, SDL_SCANCODE_DOWN},        {0xD1, SDL_SCANCODE_PAGEDOWN},
    {0xD2, SDL_SCANCODE_INSERT},      {0xD3, SDL_SCANCODE_DELETE},
};

// A stick's axis within this of its centre reads 0, so that a stick let go of stops the walk
// whatever its springs bring it back to: the dead zone of the left thumb stick that XInput's
// documentation gives (7849 of 32767, about 24 %), wide enough for worn sticks and 8-bit ones.
constexpr int kStickDeadZone = 7849;

// Past the dead zone a reading keeps its scale of 1000 to the axis's end.
int AxisValue(Sint16 raw) {
    if (raw >= -kStickDeadZone && raw <= kStickDeadZone) return 0;
    int v = static_cast<int>(raw) * 1000 / 32767;
    return v < -1000 ? -1000 : (v > 1000 ? 1000 : v);
}

// The stick of a pad for the directions the keyboard leaves at 0. A D-pad or hat that is held
// is the direction, on both axes, whatever the stick reads (a stick resting off centre, or a
// thumb resting on it, adds nothing to it); let go of, the stick's axes.
void PadStick(Sint16 axisX, Sint16 axisY, Uint8 hat, int* x, int* y) {
    const bool held = (hat & (SDL_HAT_UP | SDL_HAT_DOWN | SDL_HAT_LEFT | SDL_HAT_RIGHT)) != 0;
    const int padX =
        !held ? AxisValue(axisX) : ((hat & SDL_HAT_RIGHT) ? 1000 : ((hat & SDL_HAT_LEFT) ? -1000 : 0));
    const int padY =
        !held ? AxisValue(axisY) : ((hat & SDL_HAT_DOWN) ? 1000 : ((hat & SDL_HAT_UP) ? -1000 : 0));
    if (*x == 0) *x = padX;
    if (*y == 0) *y = padY;
}

// A trigger of a pad read by its layout (0 to 32767 as SDL reports it), counted from where it
// rests. SDL reads a trigger as 0 until its pad first reports it, so the rest is learnt from
// the pad's reports alone: the lowest of them, and never above the middle, where a trigger on
// a full-range axis rests (one that jumps straight in at its first report is in from the
// middle); 0 until the first. The trigger goes in past half its travel from its rest and out
// again under three eighths, so that a reading that wobbles is one press.
class Trigger {
public:
    // A reading the pad reported; whether the trigger is in.
    bool Heard(Sint16 value) {
        const int ceiling = m_Heard ? m_Rest : SDL_JOYSTICK_AXIS_MAX / 2;
        m_Rest = value < ceiling ? value : ceiling;
        m_Heard = true;
        return Read(value);
    }
    // A reading taken at a poll; whether the trigger is in.
    bool Read(Sint16 value) {
        const int travel = SDL_JOYSTICK_AXIS_MAX - m_Rest;
        const int in = value - m_Rest;
        m_In = m_In ? in * 8 > travel * 3 : in * 2 > travel;
        return m_In;
    }
    bool In() const { return m_In; }

private:
    int m_Rest = 0;
    bool m_Heard = false;
    bool m_In = false;
};

// A pad whose layout SDL knows gives the game joystick buttons 0 to 9 from these, so that the
// game's own binding of engine button b to joystick button b puts the kicks on A B RT, the
// punches on X Y RB, start on Start and guard on LB. Each is a button or a trigger.
struct LayoutButton {
    SDL_GameControllerButton button;
    SDL_GameControllerAxis trigger;
};
constexpr SDL_GameControllerButton kNoButton = SDL_CONTROLLER_BUTTON_INVALID;
constexpr SDL_GameControllerAxis kNoTrigger = SDL_CONTROLLER_AXIS_INVALID;
constexpr LayoutButton kLayoutButtons[kButtons] = {
    {SDL_CONTROLLER_BUTTON_A, kNoTrigger},         {SDL_CONTROLLER_BUTTON_B, kNoTrigger},
    {kNoButton, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}, {SDL_CONTROLLER_BUTTON_X, kNoTrigger},
    {SDL_CONTROLLER_BUTTON_Y, kNoTrigger},         {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kNoTrigger},
    {kNoButton, SDL_CONTROLLER_AXIS_TRIGGERLEFT},  {SDL_CONTROLLER_BUTTON_BACK, kNoTrigger},
    {SDL_CONTROLLER_BUTTON_START, kNoTrigger},     {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kNoTrigger},
};

// The joystick button a pad read by its layout gives for one of its buttons or triggers, or -1.
int LayoutIndex(SDL_GameControllerButton button, SDL_GameControllerAxis trigger) {
    for (int b = 0; b < kButtons; ++b) {
        const LayoutButton& l = kLayoutButtons[b];
        if ((button != kNoButton && l.button == button) || (trigger != kNoTrigger && l.trigger == trigger))
            return b;
    }
    return -1;
}

}  // namespace

SDL_Scancode ScancodeFromDik(int dik) {
    for (const DikScancode& e : kDikTable) {
        if (e.dik == dik) return e.scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

class Input : public Object {
public:
    ~Input() override {
        if (m_Watching) SDL_DelEventWatch(&Input::EventWatch, this);
        CloseJoystick();
        if (m_JoystickUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    long Init() {
        if (Engine().scripted) {
            LogNote("input: from the input script; keyboard and joystick not read");
            return 0;
        }
        // Presses are watched as SDL takes them in, so that one let go of before the next
        // poll still counts.
        SDL_AddEventWatch(&Input::EventWatch, this);
        m_Watching = true;
        if (Engine().config.headless) return 0;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            m_JoystickUp = true;
            AddPlayersLayouts();
            OpenJoystick("joystick");
        }
        if (!m_Joystick) LogNote("no joystick: keyboard only");
        return 0;
    }

    void SetConfig(int count, const int* keys, const int* joys) {
        for (int b = 0; b < kButtons; ++b) {
            m_Keys[b] = (keys && b < count) ? ScancodeFromDik(keys[b]) : SDL_SCANCODE_UNKNOWN;
            m_Joys[b] = (joys && b < count) ? joys[b] : -1;
        }
    }

    void Detect() {
        EngineState& e = Engine();
        const int frame = ++e.frame;
        m_Previous = m_Held;
        if (e.scripted) {
            const ScriptInput s = e.script.At(frame);
            m_Held = s.buttons;
            m_X = s.x;
            m_Y = s.y;
            if (s.f1 != m_F1) {
                m_F1 = s.f1;
                CompatSetKeyDown(VK_F1, m_F1 ? TRUE : FALSE);
            }
        } else {
            ReadDevices();
        }
        OnInputPoll(frame);
    }

    void ReadDevices() {
        m_Held = 0;
        m_X = m_Y = 0;
        if (HasVideo()) SDL_PumpEvents();
        FollowJoystick();
        const Latches pressed = TakeLatches();
        const std::bitset<SDL_NUM_SCANCODES> chord = ChordKeys();
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        auto down = [&](SDL_Scancode s) {
            return s > SDL_SCANCODE_UNKNOWN &&
                   ((keys && s < count && keys[s] && !chord[s]) || pressed.keys[s]);
        };
        auto joyDown = [&](int button) {
            return PadHeld(button) || (button >= 0 && static_cast<size_t>(button) < pressed.joystick.size() &&
                                       pressed.joystick[button]);
        };
        for (int b = 0; b < kButtons; ++b) {
            if (down(m_Keys[b]) || joyDown(m_Joys[b])) m_Held |= 1u << b;
        }
        const bool left = down(SDL_SCANCODE_LEFT) || down(SDL_SCANCODE_KP_4) || down(SDL_SCANCODE_KP_7) ||
                          down(SDL_SCANCODE_KP_1);
        const bool right = down(SDL_SCANCODE_RIGHT) || down(SDL_SCANCODE_KP_6) || down(SDL_SCANCODE_KP_9) ||
                           down(SDL_SCANCODE_KP_3);
        const bool up = down(SDL_SCANCODE_UP) || down(SDL_SCANCODE_KP_8) || down(SDL_SCANCODE_KP_7) ||
                        down(SDL_SCANCODE_KP_9);
        const bool dn = down(SDL_SCANCODE_DOWN) || down(SDL_SCANCODE_KP_2) || down(SDL_SCANCODE_KP_1) ||
                        down(SDL_SCANCODE_KP_3);
        m_X = (right ? 1000 : 0) - (left ? 1000 : 0);
        m_Y = (dn ? 1000 : 0) - (up ? 1000 : 0);
        ReadPadStick();
    }

    // The pad's joystick button as it is now: by the layout table or by its own number.
    bool PadHeld(int button) {
        if (!m_Joystick || button < 0) return false;
        if (m_Controller) {
            if (button >= kButtons) return false;
            const LayoutButton& l = kLayoutButtons[button];
            if (l.button != kNoButton) return SDL_GameControllerGetButton(m_Controller, l.button) != 0;
            const Sint16 value = SDL_GameControllerGetAxis(m_Controller, l.trigger);
            std::lock_guard<std::mutex> guard(m_LatchLock);
            return TriggerOf(l.trigger).Read(value);
        }
        return button < SDL_JoystickNumButtons(m_Joystick) && SDL_JoystickGetButton(m_Joystick, button);
    }

    // A layout's left stick and D-pad, or a joystick's first two axes and first hat.
    void ReadPadStick() {
        if (m_Controller) {
            auto button = [this](SDL_GameControllerButton b) {
                return SDL_GameControllerGetButton(m_Controller, b) != 0;
            };
            const Uint8 dpad = (button(SDL_CONTROLLER_BUTTON_DPAD_UP) ? SDL_HAT_UP : 0) |
                               (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? SDL_HAT_DOWN : 0) |
                               (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? SDL_HAT_LEFT : 0) |
                               (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? SDL_HAT_RIGHT : 0);
            PadStick(SDL_GameControllerGetAxis(m_Controller, SDL_CONTROLLER_AXIS_LEFTX),
                     SDL_GameControllerGetAxis(m_Controller, SDL_CONTROLLER_AXIS_LEFTY), dpad, &m_X, &m_Y);
        } else if (m_Joystick) {
            const int axes = SDL_JoystickNumAxes(m_Joystick);
            PadStick(
                axes > 0 ? SDL_JoystickGetAxis(m_Joystick, 0) : 0,
                axes > 1 ? SDL_JoystickGetAxis(m_Joystick, 1) : 0,
                SDL_JoystickNumHats(m_Joystick) > 0 ? SDL_JoystickGetHat(m_Joystick, 0) : SDL_HAT_CENTERED,
                &m_X, &m_Y);
        }
    }

    static bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

    void Deactivate() {
        // Nothing stays held while the window is away.
        if (Engine().scripted) return;
        m_Held = m_Previous = 0;
        TakeLatches();
    }

    bool Held(int button) const { return button >= 0 && button < kButtons && (m_Held >> button) & 1u; }
    bool Pushed(int button) const {
        return button >= 0 && button < kButtons && ((m_Held & ~m_Previous) >> button) & 1u;
    }

    int keyIndex = 0;
    int joyIndex = 0;
    int m_X = 0;
    int m_Y = 0;

private:
    // Keys and joystick buttons that went down since the last poll.
    struct Latches {
        std::bitset<SDL_NUM_SCANCODES> keys;
        std::bitset<256> joystick;  // by joystick button number (a byte in SDL's events)
    };

    // Called by SDL, possibly on another thread, for each event it takes in. The Enter of
    // Alt+Enter (Return or the keypad's) belongs to the window: it latches nothing and reads
    // as up until it is let go of, Alt let go of first or not. An Enter already down when Alt
    // comes stays the game's.
    static int EventWatch(void* self, SDL_Event* event) {
        auto* in = static_cast<Input*>(self);
        std::lock_guard<std::mutex> guard(in->m_LatchLock);
        if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) {
            const SDL_Scancode s = event->key.keysym.scancode;
            if (s <= SDL_SCANCODE_UNKNOWN || s >= SDL_NUM_SCANCODES) return 0;
            if (event->type == SDL_KEYUP) {
                in->m_ChordKeys.reset(s);
            } else if (!event->key.repeat) {
                if (IsFullscreenChord(event->key)) {
                    in->m_ChordKeys.set(s);
                } else {
                    in->m_Latches.keys.set(s);
                }
            }
        } else if (event->type == SDL_JOYDEVICEADDED) {
            in->m_JoystickAdded = true;
        } else {
            const int button = in->PadPress(*event);
            if (button >= 0) in->m_Latches.joystick.set(static_cast<size_t>(button));
        }
        return 0;
    }

    Trigger& TriggerOf(SDL_GameControllerAxis axis) {
        return m_Triggers[axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1];
    }

    // The joystick button that `event` presses on the pad in use, read by its layout or by its
    // numbers; -1 for any other event. Called with m_LatchLock held.
    int PadPress(const SDL_Event& event) {
        if (!m_ByLayout)
            return event.type == SDL_JOYBUTTONDOWN && event.jbutton.which == m_JoystickId
                       ? event.jbutton.button
                       : -1;
        if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.which == m_JoystickId)
            return LayoutIndex(static_cast<SDL_GameControllerButton>(event.cbutton.button), kNoTrigger);
        if (event.type != SDL_CONTROLLERAXISMOTION || event.caxis.which != m_JoystickId) return -1;
        const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
        if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return -1;
        Trigger& trigger = TriggerOf(axis);
        const bool wasIn = trigger.In();
        return trigger.Heard(event.caxis.value) && !wasIn ? LayoutIndex(kNoButton, axis) : -1;
    }

    Latches TakeLatches() {
        std::lock_guard<std::mutex> guard(m_LatchLock);
        Latches taken = m_Latches;
        m_Latches = Latches{};
        return taken;
    }

    std::bitset<SDL_NUM_SCANCODES> ChordKeys() {
        std::lock_guard<std::mutex> guard(m_LatchLock);
        return m_ChordKeys;
    }

    // Layouts of the player's own (gamecontrollerdb.txt, as SDL's community keeps them) beside
    // SDL's and SDL_GAMECONTROLLERCONFIG, which SDL reads itself. Read here: SDL's own reading
    // of a file takes a folder's size for the file's, waits on a FIFO and reads a device for
    // good. The community's file is some 0.6 MB; SDL's parse grows with the square of the size.
    void AddPlayersLayouts() {
        const std::string path = CompatFilePath(CompatFile::Player, "gamecontrollerdb.txt");
        std::vector<uint8_t> text;
        std::string why;
        switch (CompatReadFile(path, kCompatPadLayoutsBound, CompatContent::Text, &text, &why)) {
            case CompatFileRead::Read:
                break;
            case CompatFileRead::Missing:
                return;
            case CompatFileRead::Refused:
                LogNote("pad layouts %s cannot be read: %s", path.c_str(), why.c_str());
                return;
        }
        const int added = text.empty() ? 0
                                       : SDL_GameControllerAddMappingsFromRW(
                                             SDL_RWFromConstMem(text.data(), text.size()), 1);
        if (added < 0) {
            LogNote("pad layouts %s cannot be read: %s", path.c_str(), SDL_GetError());
        } else {
            LogNote("pad layouts %s: %d added", path.c_str(), added);
        }
    }

    // The pad at the engine's pad index, when there is one; `what` starts its line in the log.
    // A pad whose layout SDL knows is opened as a game controller and read by that layout.
    void OpenJoystick(const char* what) {
        if (joyIndex < 0 || SDL_NumJoysticks() <= joyIndex) return;
        SDL_GameController* controller =
            SDL_IsGameController(joyIndex) ? SDL_GameControllerOpen(joyIndex) : nullptr;
        SDL_Joystick* joystick =
            controller ? SDL_GameControllerGetJoystick(controller) : SDL_JoystickOpen(joyIndex);
        if (!joystick) {
            LogNote("%s %d cannot be opened: %s", what, joyIndex, SDL_GetError());
            if (controller) SDL_GameControllerClose(controller);
            return;
        }
        const char* name = controller ? SDL_GameControllerName(controller) : SDL_JoystickName(joystick);
        m_JoystickName = name ? name : "(no name)";
        LogNote("%s: %s (read by %s)", what, m_JoystickName.c_str(),
                controller ? "its layout" : "its button numbers");
        std::lock_guard<std::mutex> guard(m_LatchLock);
        m_Joystick = joystick;
        m_Controller = controller;
        m_JoystickId = SDL_JoystickInstanceID(joystick);
        m_ByLayout = controller != nullptr;
        m_Latches.joystick.reset();
        for (Trigger& t : m_Triggers) t = Trigger{};
    }

    void CloseJoystick() {
        if (m_Controller) {
            SDL_GameControllerClose(m_Controller);
        } else if (m_Joystick) {
            SDL_JoystickClose(m_Joystick);
        }
        m_Controller = nullptr;
        m_Joystick = nullptr;
    }

    // Pads come and go while the game runs: one pulled out is let go of, and one plugged in
    // is taken when none is in use.
    void FollowJoystick() {
        if (!m_JoystickUp) return;
        bool added = false;
        {
            std::lock_guard<std::mutex> guard(m_LatchLock);
            added = m_JoystickAdded;
            m_JoystickAdded = false;
        }
        if (m_Joystick && !SDL_JoystickGetAttached(m_Joystick)) {
            LogNote("joystick removed: %s", m_JoystickName.c_str());
            {
                std::lock_guard<std::mutex> guard(m_LatchLock);
                m_JoystickId = -1;
                m_Latches.joystick.reset();
            }
            CloseJoystick();
            added = true;  // another pad may be there already
        }
        if (!m_Joystick && added) OpenJoystick("joystick connected");
    }

    SDL_Scancode m_Keys[kButtons] = {};
    int m_Joys[kButtons] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    unsigned m_Held = 0;
    unsigned m_Previous = 0;
    bool m_F1 = false;
    bool m_JoystickUp = false;
    bool m_Watching = false;
    SDL_Joystick* m_Joystick = nullptr;
    SDL_GameController* m_Controller = nullptr;  // the same pad, when it is read by its layout
    std::string m_JoystickName;
    std::mutex m_LatchLock;  // guards the six below, which the event watch reads or writes
    Latches m_Latches;
    std::bitset<SDL_NUM_SCANCODES> m_ChordKeys;  // went down as a window chord, not yet up
    SDL_JoystickID m_JoystickId = -1;
    bool m_ByLayout = false;
    Trigger m_Triggers[2];  // the left and the right trigger of a pad read by its layout
    bool m_JoystickAdded = false;
};

}  // namespace velmaron

using namespace velmaron;

extern "C" {

long VelmaronInputConstructor(VHANDLE* handle) {
    Construct<Input>(handle);
    return 0;
}

long VelmaronInputDestructor(VHANDLE* handle) {
    return Destruct(handle);
}

long VelmaronInputInit(VHANDLE h, HINSTANCE instance, HWND hwnd, int a0, int a1, BOOL* windowed) {
    Input* in = Find<Input>(h);
    return in ? in->Init() : -1;
}

long VelmaronInputSetConfig(VHANDLE h, int count, const int* keys, const int* joys) {
    Input* in = Find<Input>(h);
    if (!in || count < 0) return -1;
    in->SetConfig(count, keys, joys);
    return 0;
}

long VelmaronInputDetect(VHANDLE h) {
    Input* in = Find<Input>(h);
    if (!in) return -1;
    in->Detect();
    return 0;
}

long VelmaronInputEventActive(VHANDLE h, BOOL active) {
    Input* in = Find<Input>(h);
    if (!in) return -1;
    if (!active) in->Deactivate();
    return 0;
}

int* VelmaronInputGetKeyIndex(VHANDLE h) {
    Input* in = Find<Input>(h);
    return in ? &in->keyIndex : nullptr;
}

int* VelmaronInputGetJoyIndex(VHANDLE h) {
    Input* in = Find<Input>(h);
    return in ? &in->joyIndex : nullptr;
}

int VelmaronInputGetXPosDirect(VHANDLE h, int pad) {
    Input* in = Find<Input>(h);
    return in && pad == 0 ? in->m_X : 0;
}

int VelmaronInputGetYPosDirect(VHANDLE h, int pad) {
    Input* in = Find<Input>(h);
    return in && pad == 0 ? in->m_Y : 0;
}

BOOL VelmaronInputIsKeyDirect(VHANDLE h, int button, int player) {
    Input* in = Find<Input>(h);
    return in && player == 0 && in->Held(button) ? TRUE : FALSE;
}

BOOL VelmaronInputIsKeyPush(VHANDLE h, int button, int player) {
    Input* in = Find<Input>(h);
    return in && player == 0 && in->Pushed(button) ? TRUE : FALSE;
}

}  // extern "C"
