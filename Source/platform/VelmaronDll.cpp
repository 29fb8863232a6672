/*
 * Each variadic wrapper packs its arguments into a va_list and forwards them to the engine's
 * va_list entry through the bound table. It returns the engine's result unchanged.
 */
#include "platform/VelmaronDll.h"

#include <cstdarg>

#include "platform/Application.h"

namespace VelmaronDll {

long CError::SetErrMsg(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const long result = VELMARON(ErrorSetErrMsgVaList)(m_Handle, format, args);
    // va_end comes only after the engine call returns, because the engine reads the arguments
    // during that call.
    va_end(args);
    return result;
}

long CError::SetMsg(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const long result = VELMARON(ErrorSetMsgVaList)(m_Handle, format, args);
    va_end(args);
    return result;
}

long CText2D::Draw(int x, int y, D3DCOLOR color, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const long result = VELMARON(Text2DDrawVaList)(m_Handle, x, y, color, format, args);
    va_end(args);
    return result;
}

}  // namespace VelmaronDll
