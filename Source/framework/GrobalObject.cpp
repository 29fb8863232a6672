/*
 * Holds the queued-text records and the global state object. The object's storage is a union, so
 * no constructor or destructor runs for it on its own. Each text record copies its string into a
 * buffer it owns, and the queue owns its records.
 */
#include "framework/GrobalObject.h"

#include <cstring>

namespace {

// Storage for g_GrobalObject, built and destroyed explicitly by the static initializer and
// finalizer.
union GrobalObjectStorage {
    constexpr GrobalObjectStorage() : bytes{} {}
    ~GrobalObjectStorage() {}
    unsigned char bytes[sizeof(CGrobalObject)];
    CGrobalObject object;
};
GrobalObjectStorage g_GrobalObjectStorage;

}  // namespace

// The reference is bound before the object exists, so reading through it is valid only between
// WinMainStaticInit and WinMainStaticExit.
CGrobalObject& g_GrobalObject = g_GrobalObjectStorage.object;

CTextObj::CTextObj(int32_t x, int32_t y, DWORD color, const char* text)
    : m_nX(x), m_nY(y), m_dwColor(color), m_pszText(nullptr) {
    // A null text is stored as an empty string, so m_pszText is never null once construction
    // finishes.
    const char* source = text ? text : "";
    const size_t length = std::strlen(source);
    m_pszText = new char[length + 1];
    std::memcpy(m_pszText, source, length + 1);
}

CTextObj::~CTextObj() {
    delete[] m_pszText;
}

CGrobalObject::CGrobalObject()
    : CameraX(0), CameraY(0), StageExitOpen(0), GroundY(0), StageLeftBound(0), StageRightBound(0) {}

CGrobalObject::~CGrobalObject() {
    // Texts still queued when the object is destroyed are freed here rather than left behind.
    ClearTextQueue();
}

void CGrobalObject::QueueText(int32_t x, int32_t y, DWORD color, const char* text) {
    TextQueue.push_back(new CTextObj(x, y, color, text));
}

void CGrobalObject::ClearTextQueue() {
    while (!TextQueue.empty()) {
        delete TextQueue.front();
        TextQueue.pop_front();
    }
}
