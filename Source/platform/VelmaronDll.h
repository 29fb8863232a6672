// The engine's wrapper objects. Each holds the engine-side handle that every engine call of
// its family takes first; the binding (CApplication) makes the singletons, the screens and
// the texture table make the fonts and textures.
#pragma once

#include "velmaron/entries.h"

namespace VelmaronDll {

class CError {
public:
    CError() = default;
    CError(const CError&) = delete;
    CError& operator=(const CError&) = delete;

    // printf-style: hands the format and its arguments to VelmaronErrorSetErrMsgVaList.
    long SetErrMsg(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // printf-style: a note for Trace.log (VelmaronErrorSetMsgVaList); no error is left pending.
    long SetMsg(const char* format, ...) __attribute__((format(printf, 2, 3)));

    VHANDLE m_Handle = 0;
};

class CFormatConfig {
public:
    CFormatConfig() = default;
    CFormatConfig(const CFormatConfig&) = delete;
    CFormatConfig& operator=(const CFormatConfig&) = delete;

    VHANDLE m_Handle = 0;  // the value of VelmaronFormatGet_pConfig
};

class CFormat {
public:
    CFormat() = default;
    CFormat(const CFormat&) = delete;
    CFormat& operator=(const CFormat&) = delete;

    CFormatConfig* m_pConfig = nullptr;  // owned
    VHANDLE m_Handle = 0;
};

class CFilePack {
public:
    CFilePack() = default;
    CFilePack(const CFilePack&) = delete;
    CFilePack& operator=(const CFilePack&) = delete;

    VHANDLE m_Handle = 0;
};

class CInput {
public:
    class CMouse {
    public:
        CMouse() = default;
        CMouse(const CMouse&) = delete;
        CMouse& operator=(const CMouse&) = delete;

        VHANDLE m_Handle = 0;  // a copy of the input handle
    };

    CInput() = default;
    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;

    CMouse* m_pMouse = nullptr;  // owned
    VHANDLE m_Handle = 0;
};

class CMusic {
public:
    CMusic() = default;
    CMusic(const CMusic&) = delete;
    CMusic& operator=(const CMusic&) = delete;

    VHANDLE m_Handle = 0;
};

class COggVorbis {
public:
    COggVorbis() = default;
    COggVorbis(const COggVorbis&) = delete;
    COggVorbis& operator=(const COggVorbis&) = delete;

    VHANDLE m_Handle = 0;
};

class CChar {
public:
    CChar() = default;
    CChar(const CChar&) = delete;
    CChar& operator=(const CChar&) = delete;

    VHANDLE m_Handle = 0;
};

class CText2D {
public:
    CText2D() = default;
    CText2D(const CText2D&) = delete;
    CText2D& operator=(const CText2D&) = delete;

    // printf-style: hands the format and its arguments to VelmaronText2DDrawVaList. Callers
    // pass a text as Draw(x, y, colour, "%s", text) so that it is never taken as a format.
    long Draw(int x, int y, D3DCOLOR color, const char* format, ...) __attribute__((format(printf, 5, 6)));

    VHANDLE m_Handle = 0;
};

class CTexture {
public:
    CTexture() = default;
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    VHANDLE m_Handle = 0;
};

}  // namespace VelmaronDll
