// The stage background: one large picture behind every stage frame.
#pragma once

#include <cstdint>

class CAnimationBackGround;

class CBackGround {
public:
    // A new background sprite with the base construction values, at (0, 0). The owner
    // chooses the first picture with SetPicture.
    CBackGround();
    ~CBackGround();  // deletes the sprite
    CBackGround(const CBackGround&) = delete;
    CBackGround& operator=(const CBackGround&) = delete;

    // Remembers the picture, gives it to the sprite (which also sets the floor line and the
    // stage bounds) and turns the sprite to face right.
    void SetPicture(int32_t picture);

    int32_t m_nPicture;
    CAnimationBackGround* m_pAnimation;
    float m_fX;  // centre line of the picture
    float m_fY;  // top edge of the picture
};
