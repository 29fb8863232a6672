// The per-frame input script: "N: tokens" means "from frame N on, exactly these are held".
#include <climits>

#include "engine.h"

namespace velmaron {

namespace {

// One token into `state`; false when it is not a token of the script.
bool ApplyToken(const std::string& token, ScriptInput* state) {
    // Holds the number parsed by the "x=" and "y=" cases; the other tokens leave it unused.
    long v = 0;
    // "b0" to "b9" set the bit of their digit, so "b3" ORs in 8. Several button tokens add up, and
    // a repeated one changes nothing.
    if (token.size() == 2 && token[0] == 'b' && token[1] >= '0' && token[1] <= '9') {
        state->buttons |= 1u << (token[1] - '0');
        return true;
    }
    if (token == "left") {
        // Directions step the axis instead of setting it: "left right" nets 0, and "left left"
        // gives -2000, which Parse clamps back to -1000.
        state->x -= 1000;
    } else if (token == "right") {
        state->x += 1000;
    } else if (token == "up") {
        state->y -= 1000;
    } else if (token == "down") {
        state->y += 1000;
    } else if (token == "F1" || token == "f1") {
        state->f1 = true;
    } else if (token.rfind("x=", 0) == 0 && ParseLong(token.substr(2), -1000, 1000, &v)) {
        state->x = static_cast<int>(v);
    } else if (token.rfind("y=", 0) == 0 && ParseLong(token.substr(2), -1000, 1000, &v)) {
        state->y = static_cast<int>(v);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// The old changes are cleared first, so a text without one good line leaves no changes at all, and
// At then returns the empty state for every frame.
void InputScript::Parse(const std::string& text, std::vector<std::string>* notes) {
    m_Changes.clear();
    size_t pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string raw = text.substr(pos, end - pos);
        // On the last line without a newline this steps past the text's size, which ends the loop.
        pos = end + 1;
        ++lineNumber;
        std::string line = raw;
        const size_t hash = line.find('#');
        // A '#' anywhere cuts the rest of the line, even straight after a token.
        if (hash != std::string::npos) line.resize(hash);
        line = TrimBlanks(line);
        if (line.empty()) continue;
        auto bad = [&](const std::string& why) {
            if (notes)
                notes->push_back(
                    ShownBytes("line " + std::to_string(lineNumber) + ": " + why + ": " + TrimBlanks(raw)));
        };
        const size_t colon = line.find(':');
        long frame = 0;
        // The frame must be 1 to INT_MAX, so "0: b1" is rejected; blanks around the number are
        // allowed.
        if (colon == std::string::npos || !ParseLong(TrimBlanks(line.substr(0, colon)), 1, INT_MAX, &frame)) {
            bad("expected 'N: tokens'");
            continue;
        }
        // Each line starts from the empty state, so it names the full held set: a button left off
        // the line is released.
        ScriptInput state;
        bool ok = true;
        const std::string tokens = line.substr(colon + 1);
        size_t i = 0;
        while (i < tokens.size() && ok) {
            while (i < tokens.size() && (tokens[i] == ' ' || tokens[i] == '\t')) ++i;
            size_t j = i;
            while (j < tokens.size() && tokens[j] != ' ' && tokens[j] != '\t') ++j;
            if (j > i) {
                const std::string token = tokens.substr(i, j - i);
                if (!ApplyToken(token, &state)) {
                    bad("unknown token '" + token + "'");
                    ok = false;
                }
            }
            i = j;
        }
        // One unknown token drops the whole line, so the change before it stays in force past this
        // frame.
        if (!ok) continue;
        if (state.x < -1000) state.x = -1000;
        if (state.x > 1000) state.x = 1000;
        if (state.y < -1000) state.y = -1000;
        if (state.y > 1000) state.y = 1000;
        m_Changes[static_cast<int>(frame)] = state;  // a later line for the same frame wins
    }
}

ScriptInput InputScript::At(int frame) const {
    auto it = m_Changes.upper_bound(frame);
    if (it == m_Changes.begin()) return ScriptInput{};
    --it;
    return it->second;
}

}  // namespace velmaron
