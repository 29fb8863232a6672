#include "fighters/AlphaFrames.h"

#include "fighters/TolvanboyFrames.h"

namespace {

// ALPHA's own rows: where its strong kick, forward middle punch, super B and specials differ
// from TOLVANBOY's. Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
constexpr FrameEntry kAlphaOwnFrames[] = {
    // 1100-1104: strong kick
    Rel(1100, 7, 1101, 7, 1, 2, 0),
    Rel(1101, 4, 1102, 8, 1, 2, 0),
    Rel(1102, 6, 1103, 9, 1, 2, 0),
    Rel(1103, 6, 1104, 7, 1, 2, 0),
    Rel(1104, 5, 0, 4, 1, 2, 0),
    // 1120-1123: forward middle punch
    Rel(1120, 5, 1121, 2, 3, 2, 0),
    Rel(1121, 5, 1122, 3, 3, 2, 0),
    Rel(1122, 8, 1123, 3, 3, 2, 0),
    Rel(1123, 7, 0, 2, 3, 2, 0),
    // 1720-1731: super B, ending in the hold pair 1953/1954
    Rel(1720, 30, 1721, 4, 2, 1, 0),
    Rel(1721, 4, 1722, 7, 2, 2, 0),
    Rel(1722, 4, 1723, 6, 3, 2, 0),
    Rel(1723, 4, 1724, 4, 0, 2, 0),
    Rel(1724, 4, 1725, 7, 3, 2, 0),
    Rel(1725, 4, 1726, 7, 3, 2, 0),
    Rel(1726, 4, 1727, 8, 3, 2, 0),
    Rel(1727, 4, 1728, 7, 3, 2, 0),
    Rel(1728, 4, 1729, 7, 3, 2, 0),
    Rel(1729, 4, 1730, 7, 3, 2, 0),
    Rel(1730, 4, 1731, 8, 3, 2, 0),
    Rel(1731, 2, 1954, 8, 3, 2, 0),
    // 1900-1904: forward-down-downforward special, weak
    Rel(1900, 1, 1901, 0, 2, 2, 0),
    Rel(1901, 1, 1902, 7, 2, 2, 0),
    Rel(1902, 5, 1903, 6, 3, 2, 0),
    Rel(1903, 15, 1904, 6, 3, 2, 0),
    Rel(1904, 5, 0, 5, 2, 2, 0),
    // 1906-1909: follow-up A, weak
    Rel(1906, 1, 1907, 4, 0, 2, 0),
    Rel(1907, 5, 1908, 7, 3, 2, 0),
    Rel(1908, 15, 1909, 7, 3, 2, 0),
    Rel(1909, 5, 0, 5, 2, 2, 0),
    // 1911-1914: follow-up B, weak
    Rel(1911, 1, 1912, 4, 0, 2, 0),
    Rel(1912, 5, 1913, 8, 3, 2, 0),
    Rel(1913, 0, 1914, 9, 3, 2, 0),
    Rel(1914, 0, 1913, 8, 3, 2, 0),
    // 1920-1924: forward-down-downforward special, middle
    Rel(1920, 6, 1921, 0, 2, 2, 0),
    Rel(1921, 4, 1922, 7, 2, 2, 0),
    Rel(1922, 5, 1923, 6, 3, 2, 0),
    Rel(1923, 20, 1924, 6, 3, 2, 0),
    Rel(1924, 5, 0, 5, 2, 2, 0),
    // 1926-1929: follow-up A, middle
    Rel(1926, 5, 1927, 4, 0, 2, 0),
    Rel(1927, 5, 1928, 7, 3, 2, 0),
    Rel(1928, 20, 1929, 7, 3, 2, 0),
    Rel(1929, 5, 0, 5, 2, 2, 0),
    // 1931-1934: follow-up B, middle
    Rel(1931, 5, 1932, 4, 0, 2, 0),
    Rel(1932, 5, 1933, 8, 3, 2, 0),
    Rel(1933, 0, 1934, 9, 3, 2, 0),
    Rel(1934, 0, 1933, 8, 3, 2, 0),
    // 1940-1944: forward-down-downforward special, strong
    Rel(1940, 3, 1941, 0, 2, 2, 0),
    Rel(1941, 5, 1942, 7, 2, 2, 0),
    Rel(1942, 5, 1943, 6, 3, 2, 0),
    Rel(1943, 25, 1944, 6, 3, 2, 0),
    Rel(1944, 5, 0, 5, 2, 2, 0),
    // 1946-1949: follow-up A, strong
    Rel(1946, 5, 1947, 4, 0, 2, 0),
    Rel(1947, 5, 1948, 7, 3, 2, 0),
    Rel(1948, 25, 1949, 7, 3, 2, 0),
    Rel(1949, 5, 0, 5, 2, 2, 0),
    // 1951-1954: follow-up B, strong
    Rel(1951, 5, 1952, 4, 0, 2, 0),
    Rel(1952, 5, 1953, 8, 3, 2, 0),
    Rel(1953, 0, 1954, 9, 3, 2, 0),
    Rel(1954, 0, 1953, 8, 3, 2, 0),
};

constexpr auto kAlphaFrames = JoinFrameEntries(kMainFighterSharedFrames, kAlphaOwnFrames);
static_assert(IsClosedFrameTable(kAlphaFrames), "an id twice, or a next frame the table lacks");

constexpr FrameTable kAlphaFrameTable{kAlphaFrames.data(), kAlphaFrames.size()};

}  // namespace

const FrameTable& AlphaFrameTable() {
    return kAlphaFrameTable;
}

void CAnimationALPHA::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, kAlphaFrameTable, id);
}
