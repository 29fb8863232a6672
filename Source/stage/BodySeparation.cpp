// Fighters do not walk through each other: overlapping bodies are pushed apart.
#include "fighters/Character.h"
#include "stage/StageManager.h"

bool IsRectOverlap(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2, int32_t top2,
                   int32_t right2, int32_t bottom2) {
    if (bottom1 < top2) return false;
    if (top1 > bottom2) return false;
    if (right1 < left2) return false;
    if (left1 > right2) return false;
    return true;
}

namespace {

// Knocked-down fighters pass through their own side; the dead take no part at all.
bool IsExemptPair(const CCharacter& a, const CCharacter& b) {
    if ((a.m_bKnockedDown || b.m_bKnockedDown) && a.m_nTeam == b.m_nTeam) return true;
    if (a.m_bDead || b.m_bDead) return true;
    return false;
}

bool BodiesOverlap(const CCharacter& a, const CCharacter& b) {
    const RECT ra = a.GetWorldBodyRect();
    const RECT rb = b.GetWorldBodyRect();
    return IsRectOverlap(ra.left, ra.top, ra.right, ra.bottom, rb.left, rb.top, rb.right, rb.bottom);
}

}  // namespace

void SeparateBodies(CCharacter* first, CCharacter* second) {
    if (IsExemptPair(*first, *second)) return;
    // Each step moves the boxes two pixels further apart, so the loop ends.
    while (BodiesOverlap(*first, *second)) {
        if (first->m_fX > second->m_fX) {
            first->m_fX += 1.0f;
            second->m_fX -= 1.0f;
        } else {
            first->m_fX -= 1.0f;
            second->m_fX += 1.0f;
        }
    }
}

void CStageManager::SeparateCharacters() {
    for (CCharacter* a : m_CharacterManager.m_Characters) {
        for (CCharacter* b : m_CharacterManager.m_Characters) {
            if (b != a) SeparateBodies(a, b);
        }
    }
}
