#include "fighters/TolvanboyFrames.h"

namespace {

// TOLVANBOY's own rows. Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
constexpr FrameEntry kTolvanboyOwnFrames[] = {
    // 1100-1104: strong kick
    Rel(1100, 7, 1101, 7, 1, 2, 0),
    Rel(1101, 4, 1102, 8, 1, 2, 0),
    Rel(1102, 5, 1103, 9, 1, 2, 0),
    Rel(1103, 7, 1104, 7, 1, 2, 0),
    Rel(1104, 8, 0, 4, 1, 2, 0),
    // 1120-1123: forward middle punch
    Rel(1120, 5, 1121, 2, 3, 2, 0),
    Rel(1121, 5, 1122, 3, 3, 2, 0),
    Rel(1122, 5, 1123, 3, 3, 2, 0),
    Rel(1123, 7, 0, 2, 3, 2, 0),
    // 1720-1732: super B: dash and, on a hit, the combo
    Rel(1720, 1, 1721, 2, 0, 2, 0),
    Rel(1721, 14, 1722, 2, 0, 2, 0),
    Rel(1722, 1, 1723, 0, 2, 2, 0),
    Rel(1723, 1, 1740, 3, 0, 2, 0),
    Rel(1724, 21, 1725, 3, 0, 2, 0),
    Rel(1725, 1, 1726, 4, 0, 2, 0),
    Rel(1726, 1, 1727, 5, 0, 2, 0),
    Rel(1727, 21, 1728, 5, 0, 2, 0),
    Rel(1728, 4, 1729, 0, 2, 2, 0),
    Abs(1729, 1, 1730, 1, 2, 2, 0),
    Rel(1730, 8, 1731, 1, 2, 2, 0),
    Rel(1731, 0, 1732, 1, 2, 2, 0),
    Rel(1732, 0, 1731, 1, 2, 2, 0),
    // 1740-1743: super B without a hit: the rising finish
    Rel(1740, 4, 1741, 0, 2, 2, 0),
    Abs(1741, 1, 1742, 1, 2, 2, 0),
    Rel(1742, 0, 1743, 1, 2, 2, 0),
    Rel(1743, 0, 1742, 1, 2, 2, 0),
    // 1900-1902: rising special, weak
    Rel(1900, 4, 1901, 0, 2, 2, 0),
    Abs(1901, 1, 1902, 1, 2, 2, 0),
    Rel(1902, 255, 1902, 1, 2, 2, 0),
    // 1905: end of the rising moves and of super B: held until landing
    Rel(1905, 255, 1905, 2, 2, 2, 0),
    // 1920-1922: rising special, middle
    Rel(1920, 5, 1921, 0, 2, 2, 0),
    Abs(1921, 1, 1922, 1, 2, 2, 0),
    Rel(1922, 255, 1922, 1, 2, 2, 0),
    // 1940-1943: rising special, strong
    Rel(1940, 6, 1941, 0, 2, 2, 0),
    Rel(1941, 0, 1942, 1, 2, 2, 0),
    Abs(1942, 1, 1943, 1, 2, 2, 0),
    Rel(1943, 255, 1943, 1, 2, 2, 0),
    // 2100-2103: rush
    Rel(2100, 1, 2101, 5, 3, 2, 0),
    Rel(2101, 8, 2102, 0, 5, 2, 0),
    Rel(2102, 10, 2103, 0, 5, 2, 0),
    Rel(2103, 10, 0, 1, 5, 2, 0),
    // 2110-2113: rush follow-up
    Rel(2110, 3, 2111, 5, 3, 2, 0),
    Rel(2111, 2, 2112, 2, 5, 2, 0),
    Rel(2112, 12, 2113, 2, 5, 2, 0),
    Rel(2113, 10, 0, 1, 5, 2, 0),
};

constexpr auto kTolvanboyFrames = JoinFrameEntries(kMainFighterSharedFrames, kTolvanboyOwnFrames);
static_assert(IsClosedFrameTable(kTolvanboyFrames), "an id twice, or a next frame the table lacks");

constexpr FrameTable kTolvanboyFrameTable{kTolvanboyFrames.data(), kTolvanboyFrames.size()};

}  // namespace

const FrameTable& TolvanboyFrameTable() {
    return kTolvanboyFrameTable;
}

void CAnimationTOLVANBOY::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, kTolvanboyFrameTable, id);
}
