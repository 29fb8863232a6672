/*
 * Defines GODBURI with a five-entry frame table: the loop 0 to 3, and frame 20, which returns to
 * 0. Around the table sit a sprite that applies it, an Init through InitFighter, a behaviour that
 * acts only on a settled frame 0, and one fixed body box.
 */
#include "fighters/roster/Godburi.h"

#include <array>

#include "fighters/TolvanboyFrames.h"
#include "fighters/roster/FighterTemplate.h"

namespace {

// Entries: id, countdown, next, column, row (no sheet, no pose).
constexpr FrameEntry kGodburiFrames[] = {
    Abs(0, 5, 1, 0, 0), Abs(1, 5, 2, 1, 0), Abs(2, 5, 3, 2, 0), Abs(3, 5, 0, 3, 0), Abs(20, 4, 0, 0, 0),
};
static_assert(IsClosedFrameTable(std::to_array(kGodburiFrames)),
              "an id twice, or a next frame the table lacks");

constexpr FrameTable kGodburiFrameTable = MakeFrameTable(kGodburiFrames);

// The one body box, whatever the pose.
struct BodyBox {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};
// Gives the body rectangle (5, 5) to (45, 45) inside the 48 x 48 cell.
constexpr BodyBox kGodburiBody{5, 5, 40, 40};

CAnimationBase* MakeGodburiSprite() {
    return new CAnimationGODBURI();
}

}  // namespace

const FrameTable& GodburiFrameTable() {
    return kGodburiFrameTable;
}

void CAnimationGODBURI::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, kGodburiFrameTable, id);
}

void CCharacterGODBURI::Init(int32_t id) {
    InitFighter(id, kGodburiSetup, &MakeGodburiSprite);
}

void CCharacterGODBURI::Behave() {
    // This returns while a frame change is pending or any frame other than 0 shows. Each settled
    // pass through frame 0 reapplies the neutral flags and, at zero HP, marks the fighter for
    // removal.
    if (m_pAnimation->m_bChanged || m_pAnimation->m_nFrame != 0) {
        return;
    }
    // The neutral flags only: no combo reset, no sound, no request.
    ApplyFlagBlock(kNeutralBlock);
    if (m_Status.nHp == 0) {
        m_bRemove = 1;
    }
}

void CCharacterGODBURI::SetBodyRect() {
    m_rcBody.left = kGodburiBody.left;
    m_rcBody.top = kGodburiBody.top;
    m_rcBody.right = kGodburiBody.left + kGodburiBody.width;
    m_rcBody.bottom = kGodburiBody.top + kGodburiBody.height;
}
