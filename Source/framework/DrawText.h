// The holder of one engine font, which draws the text queue once a frame.
#pragma once

#include "platform/VelmaronDll.h"

class CDrawText {
public:
    CDrawText();
    ~CDrawText();  // destroys the engine font, if one is held
    CDrawText(const CDrawText&) = delete;
    CDrawText& operator=(const CDrawText&) = delete;

    // Draws every queued text of g_GrobalObject.TextQueue with the font, in queue order,
    // inside one text batch, and empties the queue. The font must be present.
    void DrawQueuedTexts();

    VelmaronDll::CText2D* m_pFont;  // owned; made by the holder's owner
};
