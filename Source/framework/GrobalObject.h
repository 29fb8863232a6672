// The global state object: camera, floor line, stage bounds, the way-open flag and the queue
// of texts to draw at the next flush.
#pragma once

#include <cstdint>
#include <list>

#include "compat/win32.h"

// One queued text at a screen position. The record keeps its own copy of the text, so the
// queuing code may reuse or free its buffer at once; the flush deletes the record.
class CTextObj {
public:
    CTextObj(int32_t x, int32_t y, DWORD color, const char* text);
    ~CTextObj();
    CTextObj(const CTextObj&) = delete;
    CTextObj& operator=(const CTextObj&) = delete;

    int32_t m_nX;
    int32_t m_nY;
    DWORD m_dwColor;
    char* m_pszText;  // zero-terminated, code page 932; owned by the record
};

class CGrobalObject {
public:
    CGrobalObject();
    ~CGrobalObject();  // deletes the texts still queued
    CGrobalObject(const CGrobalObject&) = delete;
    CGrobalObject& operator=(const CGrobalObject&) = delete;

    // Appends a new record at the end of the queue.
    void QueueText(int32_t x, int32_t y, DWORD color, const char* text);
    // Deletes every queued record.
    void ClearTextQueue();

    int32_t CameraX;
    int32_t CameraY;
    uint8_t StageExitOpen;
    int32_t GroundY;
    int32_t StageLeftBound;
    int32_t StageRightBound;
    std::list<CTextObj*> TextQueue;
};

// Built by WinMainStaticInit, destroyed by WinMainStaticExit.
extern CGrobalObject& g_GrobalObject;
