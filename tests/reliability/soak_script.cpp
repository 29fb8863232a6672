#include "soak_script.h"

namespace reliability {

namespace {

// xorshift32: the same numbers everywhere.
class Random {
public:
    explicit Random(uint32_t seed) : m_State(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    uint32_t m_State;
};

// Up and down move the title menu's cursor: outside the sequences below they would steer the
// game into the button configuration, which only a press on its last row leaves.
const char* const kDirections[] = {"left", "right"};
const char* const kAttackButtons[] = {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b9"};

class Writer {
public:
    explicit Writer(int last) : m_Last(last) {}
    // `tokens` held from `frame` on.
    void Hold(int frame, const std::string& tokens) {
        if (frame <= m_Last)
            m_Script += std::to_string(frame) + ":" + (tokens.empty() ? "" : " " + tokens) + "\n";
    }
    // Pressed for one frame at `frame`, then released.
    void Tap(int frame, const std::string& tokens) {
        Hold(frame, tokens);
        Hold(frame + 1, "");
    }
    const std::string& Script() const { return m_Script; }

private:
    int m_Last;
    std::string m_Script;
};

}  // namespace

SoakPlan MakeSoakPlan(uint32_t seed, int frames) {
    Random random(seed);
    Writer out(frames);
    SoakPlan plan;
    int frame = 5;
    int nextLoss = random.Between(200, 2500);
    int lastLoss = 0;  // the frame after the last loss
    while (frame < frames) {
        const int kind = random.Below(100);
        if (kind < 10) {  // a menu press: story skip, menu choices, select, status panel
            out.Tap(frame, "b8");
            frame += random.Between(2, 40);
        } else if (kind < 16) {  // a new game: past the story and the menu, a fighter chosen
            out.Tap(frame, "b8");
            out.Tap(frame + 4, "b8");
            int at = frame + 10;
            for (int i = random.Below(8); i > 0; --i, at += 3) out.Tap(at, kDirections[random.Below(2)]);
            out.Tap(at + 2, "b8");
            frame = at + random.Between(5, 20);
        } else if (kind < 32) {  // a stick tap: menus, the select's fighters, the configuration
            out.Tap(frame, kDirections[random.Below(2)]);
            frame += random.Between(2, 20);
        } else if (kind < 70) {  // fighting: one to three buttons, perhaps with a direction
            std::string tokens;
            const int buttons = random.Between(1, 3);
            for (int i = 0; i < buttons; ++i)
                tokens += std::string(i ? " " : "") + kAttackButtons[random.Below(9)];
            if (random.Below(2)) tokens += std::string(" ") + kDirections[random.Below(2)];
            if (random.Below(4) == 0) tokens += std::string(" ") + kDirections[random.Below(2)];
            const int length = random.Between(3, 120);
            out.Hold(frame, tokens);
            out.Hold(frame + length, "");
            frame += length + random.Between(1, 10);
        } else if (kind < 82) {  // idle: the enemies win, the game goes over
            frame += random.Between(500, 3000);
        } else if (kind < 92) {  // walking about
            const int length = random.Between(20, 300);
            out.Hold(frame, kDirections[random.Below(2)]);
            out.Hold(frame + length, "");
            frame += length + 1;
        } else if (kind < 95) {  // the button configuration from the title menu, and back
            out.Tap(frame, "down");
            out.Tap(frame + 2, "b8");
            int at = frame + 5;
            for (int i = 0; i < 10; ++i, at += 2) out.Tap(at, "down");
            out.Tap(at, "b8");
            out.Tap(at + 4, "up");
            frame = at + 8;
        } else {  // the pause menu: CONTINUE, RESTART GAME or BACK TITLE
            out.Tap(frame, "F1");
            int at = frame + 3;
            const int downs = random.Below(3);
            for (int i = 0; i < downs; ++i, at += 2) out.Tap(at, "down");
            out.Tap(at, "b8");
            frame = at + random.Between(3, 30);
        }
        while (nextLoss < frame && nextLoss < frames) {
            // Halfway from the last loss: a reset after which the renderer has lost every
            // texture, as SDL_RENDER_DEVICE_RESET makes one (the device is away for no frame).
            const int deviceReset = (lastLoss + nextLoss) / 2;
            plan.losses.push_back({deviceReset, 0});
            if (!plan.faults.empty()) plan.faults += ' ';
            plan.faults += "devicereset@" + std::to_string(deviceReset);
            const int length = random.Between(1, 8);
            plan.losses.push_back({nextLoss, length});
            plan.faults += " lost@" + std::to_string(nextLoss) + "x" + std::to_string(length);
            // Now and again, a reset the renderer survives after it.
            if (random.Below(3) == 0) plan.faults += " notreset@" + std::to_string(nextLoss + length);
            lastLoss = nextLoss + length;
            nextLoss = lastLoss + random.Between(300, 3000);
        }
    }
    plan.script = out.Script();
    return plan;
}

}  // namespace reliability
