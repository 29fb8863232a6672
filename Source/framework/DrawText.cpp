/*
 * Owns one engine font and draws the shared text queue with it in one begin/end batch.
 */
#include "framework/DrawText.h"

#include "framework/GrobalObject.h"
#include "platform/Application.h"

CDrawText::CDrawText() : m_pFont(nullptr) {}

CDrawText::~CDrawText() {
    if (m_pFont) {
        VELMARON(Text2DDestructor)(&m_pFont->m_Handle);
        delete m_pFont;
        m_pFont = nullptr;
    }
}

void CDrawText::DrawQueuedTexts() {
    VELMARON(Text2DBegin)(m_pFont->m_Handle, 0x30);
    for (const CTextObj* text : g_GrobalObject.TextQueue)
        m_pFont->Draw(text->m_nX, text->m_nY, text->m_dwColor, "%s", text->m_pszText);
    // Emptied before the batch ends, so each queued text is drawn by one call only.
    g_GrobalObject.ClearTextQueue();
    VELMARON(Text2DEnd)(m_pFont->m_Handle);
}
