// The Direct3D 9 and D3DX interfaces as the game calls them. The engine implements them.
#pragma once

#include "compat/win32.h"

// Constants, plain value types and abstract classes of pure virtual methods: the game holds
// IDirect3DDevice9, ID3DXSprite and IDirect3DTexture9 pointers and calls through them, while the
// engine supplies the classes behind them. The structs carry data into those calls: rectangles for
// Clear, settings for Reset, vectors and a matrix for the sprite.
constexpr HRESULT D3D_OK = 0;
// These codes have their top bit set, so the cast into the signed 32-bit HRESULT makes them
// negative.
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);

// Each flag is a separate bit, so Clear can take several at once: D3DCLEAR_TARGET |
// D3DCLEAR_ZBUFFER is 3.
constexpr DWORD D3DCLEAR_TARGET = 0x00000001u;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x00000002u;
constexpr DWORD D3DCLEAR_STENCIL = 0x00000004u;

constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x00000010u;

struct D3DRECT {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    UINT BackBufferFormat;
    UINT BackBufferCount;
    BOOL Windowed;
    UINT PresentationInterval;
};

struct D3DXVECTOR2 {
    float x;
    float y;
};

struct D3DXVECTOR3 {
    float x;
    float y;
    float z;
};

// Row-vector 4 x 4 matrix, m[row][col], as D3DX lays it out.
struct D3DXMATRIX {
    // Both views share the same storage, so _ij is m[i-1][j-1]: _42 is m[3][1].
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };
};

// It has no methods of its own, so a texture is only passed on, as to ID3DXSprite::Draw. The
// virtual destructor lets a delete through this type reach the engine's class.
class IDirect3DTexture9 {
public:
    virtual ~IDirect3DTexture9() = default;
};

class IDirect3DDevice9 {
public:
    virtual ~IDirect3DDevice9() = default;
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                            const void* dirtyRegion) = 0;
};

class ID3DXSprite {
public:
    virtual ~ID3DXSprite() = default;
    virtual HRESULT Begin(DWORD flags) = 0;
    virtual HRESULT SetTransform(const D3DXMATRIX* transform) = 0;
    virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR3* center,
                         const D3DXVECTOR3* position, D3DCOLOR color) = 0;
    virtual HRESULT End() = 0;
};
