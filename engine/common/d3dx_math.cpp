/*
 * Builds the D3DX-style 2-D transformation matrix out of elementary 4x4 matrices. The helpers make
 * identity, translation, z-rotation and scaling matrices, and Multiply chains them left to right
 * in row-vector form, so the leftmost factor acts on a point first. VelmaronMatrixTransformation2D
 * multiplies them in the order given by its header formula.
 */
#include "velmaron/d3dx_math.h"

#include <cmath>

namespace {

D3DXMATRIX Identity() {
    D3DXMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

D3DXMATRIX Multiply(const D3DXMATRIX& a, const D3DXMATRIX& b) {
    D3DXMATRIX r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[i][k] * b.m[k][j];
            }
            r.m[i][j] = sum;
        }
    }
    return r;
}

// The offset sits in the fourth row because points are row vectors: (x, y, 0, 1) times this matrix
// adds x and y.
D3DXMATRIX Translation(float x, float y) {
    D3DXMATRIX m = Identity();
    m._41 = x;
    m._42 = y;
    return m;
}

// With angle π/2, c is 0 and s is 1, so the row vector (1, 0) maps to (0, 1).
D3DXMATRIX RotationZ(float angle) {
    D3DXMATRIX m = Identity();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    m._11 = c;
    m._12 = s;
    m._21 = -s;
    m._22 = c;
    return m;
}

D3DXMATRIX Scaling(float x, float y) {
    D3DXMATRIX m = Identity();
    m._11 = x;
    m._22 = y;
    return m;
}

}  // namespace

D3DXMATRIX* VelmaronMatrixTransformation2D(D3DXMATRIX* out, const D3DXVECTOR2* scalingCenter,
                                           float scalingRotation, const D3DXVECTOR2* scaling,
                                           const D3DXVECTOR2* rotationCenter, float rotation,
                                           const D3DXVECTOR2* translation) {
    const float scx = scalingCenter ? scalingCenter->x : 0.0f;
    const float scy = scalingCenter ? scalingCenter->y : 0.0f;
    const float rcx = rotationCenter ? rotationCenter->x : 0.0f;
    const float rcy = rotationCenter ? rotationCenter->y : 0.0f;

    D3DXMATRIX m = Translation(-scx, -scy);
    if (scaling) {
        m = Multiply(m, RotationZ(-scalingRotation));
        m = Multiply(m, Scaling(scaling->x, scaling->y));
        m = Multiply(m, RotationZ(scalingRotation));
    }
    // Scaling about a centre: with centre (10, 0) and scale 2, the point (11, 0) goes to (1, 0),
    // then (2, 0), then back out to (12, 0).
    m = Multiply(m, Translation(scx, scy));
    m = Multiply(m, Translation(-rcx, -rcy));
    m = Multiply(m, RotationZ(rotation));
    m = Multiply(m, Translation(rcx, rcy));
    if (translation) {
        m = Multiply(m, Translation(translation->x, translation->y));
    }
    *out = m;
    return out;
}
