/*
 * Groups a parsed trace by frame and judges whether the game came back after a device loss.
 * ByFrame keeps each frame's present flag and texts, ScriptChangeFrames collects the frames where
 * script lines start, and Words strips text positions. CheckRecovery finds the first presented
 * frame in the window and compares its words with the frame before the loss.
 */
#include "loss_recovery.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace reliability {

TraceFrames ByFrame(const std::vector<Event>& events) {
    TraceFrames frames;
    for (const Event& e : events) {
        if (e.what.rfind("present ", 0) == 0) frames[e.frame].presented = true;
        if (e.what.rfind("text ", 0) == 0) frames[e.frame].texts.push_back(e.what);
    }
    return frames;
}

std::set<int> ScriptChangeFrames(const std::string& script) {
    std::set<int> frames;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        // Lines without a colon are skipped; atoi reads the leading number, so "15:" gives 15.
        if (line.find(':') != std::string::npos) frames.insert(std::atoi(line.c_str()));
    }
    return frames;
}

std::vector<std::string> Words(const std::vector<std::string>& texts) {
    std::vector<std::string> words;
    for (const std::string& t : texts) {  // "text <x> <y> " dropped
        size_t at = 0;
        // Skips three spaces: "text 40 300 ffffffff a line" keeps "ffffffff a line".
        for (int field = 0; field < 3 && at != std::string::npos; ++field) at = t.find(' ', at + 1);
        words.push_back(at == std::string::npos ? "" : t.substr(at + 1));
    }
    std::sort(words.begin(), words.end());
    return words;
}

Recovery CheckRecovery(const TraceFrames& frames, const std::set<int>& inputChanges, const DeviceLoss& loss) {
    int resumed = 0;
    // With lost@10x4 this checks frames 10 to 29.
    for (auto it = frames.lower_bound(loss.frame);
         it != frames.end() && it->first < loss.frame + kRecoveryWindow; ++it) {
        if (it->second.presented) {
            resumed = it->first;
            break;
        }
    }
    if (!resumed) return {Recovery::kNotPresented, 0};
    const auto before = frames.find(loss.frame - 1);
    if (before == frames.end() || before->second.texts.empty()) return {Recovery::kNoTextsBefore, resumed};
    if (Words(before->second.texts) == Words(frames.at(resumed).texts)) return {Recovery::kKept, resumed};
    // Frame N - 1 has seen its own input; a change from N on may take the screen elsewhere.
    const auto change = inputChanges.lower_bound(loss.frame);
    if (change != inputChanges.end() && *change <= resumed) return {Recovery::kMovedOn, resumed};
    return {Recovery::kChanged, resumed};
}

}  // namespace reliability
