// The 2-D transformation entry against worked cases, and the sprite quad built from it.
#include <gtest/gtest.h>

#include <cmath>

#include "device.h"
#include "engine.h"

namespace {

struct Point {
    float x;
    float y;
};

// Multiplies the point as a row vector (x, y, 0, 1) by the matrix, so _41 and _42 add the
// translation and the z row and w column play no part.
Point Apply(const D3DXMATRIX& m, Point p) {
    return {p.x * m._11 + p.y * m._21 + m._41, p.x * m._12 + p.y * m._22 + m._42};
}

// One worked transformation: each has* flag decides whether the matching vector or a null pointer
// is passed, and `in` must map to `out`.
struct MatrixCase {
    const char* name;
    bool hasScalingCentre;
    D3DXVECTOR2 scalingCentre;
    bool hasScaling;
    D3DXVECTOR2 scaling;
    bool hasRotationCentre;
    D3DXVECTOR2 rotationCentre;
    float rotation;
    bool hasTranslation;
    D3DXVECTOR2 translation;
    Point in;
    Point out;
};

// π/2 rounded to float, a quarter turn in radians.
constexpr float kQuarterTurn = 1.57079637f;

// Traced for the facing-left cell: (0, 0) scaled by -1 about x 100 lands at 200, the rotation of 0
// leaves it there, and the translation of 200 gives 400.
const MatrixCase kCases[] = {
    {"identity", false, {}, false, {}, false, {}, 0.0f, false, {}, {7, -3}, {7, -3}},
    {"scaling about a centre keeps the centre",
     true,
     {10, 10},
     true,
     {2, 3},
     false,
     {},
     0.0f,
     false,
     {},
     {10, 10},
     {10, 10}},
    {"scaling about a centre", true, {10, 10}, true, {2, 3}, false, {}, 0.0f, false, {}, {11, 11}, {12, 13}},
    {"negative x scale mirrors about the centre",
     true,
     {100, 100},
     true,
     {-1, 1},
     false,
     {},
     0.0f,
     false,
     {},
     {150, 5},
     {50, 5}},
    // A 200-pixel cell facing left at world x 100, camera at (240, 256): t.x = 200.
    {"facing left cell",
     true,
     {100, 100},
     true,
     {-1, 1},
     true,
     {100, 100},
     0.0f,
     true,
     {200, 0},
     {0, 0},
     {400, 0}},
    {"rotation about a centre keeps the centre",
     false,
     {},
     false,
     {},
     true,
     {10, 10},
     kQuarterTurn,
     false,
     {},
     {10, 10},
     {10, 10}},
    {"quarter turn about a centre (y down: clockwise)",
     false,
     {},
     false,
     {},
     true,
     {10, 10},
     kQuarterTurn,
     false,
     {},
     {11, 10},
     {10, 11}},
    {"translation", false, {}, false, {}, false, {}, 0.0f, true, {5, -3}, {1, 1}, {6, -2}},
    {"scale, rotate and translate",
     true,
     {0, 0},
     true,
     {2, 2},
     true,
     {0, 0},
     kQuarterTurn,
     true,
     {100, 50},
     {1, 0},
     {100, 52}},
};

// In the last case (1, 0) is scaled to (2, 0), then turned a quarter to (0, 2), since with y down
// +x goes to +y, then moved to (100, 52).
TEST(MatrixTransformation2D, WorkedCases) {
    for (const MatrixCase& c : kCases) {
        D3DXMATRIX m;
        D3DXMATRIX* r = VelmaronD3DXMatrixTransformation2D(
            &m, c.hasScalingCentre ? &c.scalingCentre : nullptr, 0.0f, c.hasScaling ? &c.scaling : nullptr,
            c.hasRotationCentre ? &c.rotationCentre : nullptr, c.rotation,
            c.hasTranslation ? &c.translation : nullptr);
        // The function returns the output pointer it was given.
        ASSERT_EQ(r, &m) << c.name;
        const Point p = Apply(m, c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-4) << c.name;
        EXPECT_NEAR(p.y, c.out.y, 1e-4) << c.name;
        // Only the 2-D part changes; the z and w diagonal stays 1 in every case.
        EXPECT_FLOAT_EQ(m._33, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(m._44, 1.0f) << c.name;
    }
}

TEST(MatrixTransformation2D, IdentityMatrixExactly) {
    D3DXMATRIX m;
    VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, nullptr, nullptr, 0.0f, nullptr);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(m.m[i][j], i == j ? 1.0f : 0.0f);
    }
    // With a null output nothing is written and null comes back.
    EXPECT_EQ(VelmaronD3DXMatrixTransformation2D(nullptr, nullptr, 0.0f, nullptr, nullptr, 0.0f, nullptr),
              nullptr);
}

TEST(SpriteQuad, CornersFollowTheMatrixWithCentreAndPosition) {
    D3DXMATRIX m;
    const D3DXVECTOR2 scaling{2, 2};
    const D3DXVECTOR2 translation{100, 50};
    VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, &scaling, nullptr, 0.0f, &translation);
    float xs[4], ys[4];
    // With no centre or position the 32×16 corners come out as top-left, top-right, bottom-left,
    // bottom-right, each scaled by 2 and shifted by (100, 50): 32·2 + 100 = 164 and 16·2 + 50 =
    // 82.
    velmaron::SpriteCorners(m, 32, 16, nullptr, nullptr, xs, ys);
    const float ex[4] = {100, 164, 100, 164}, ey[4] = {50, 50, 82, 82};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(xs[i], ex[i]);
        EXPECT_FLOAT_EQ(ys[i], ey[i]);
    }
    const D3DXVECTOR3 centre{16, 8, 0}, position{1, 1, 0};
    // Each corner is first moved by position minus centre and then put through the matrix: corner
    // 0 gets x = 100 + 2·(0 − 16 + 1) = 70, and corner 3 gets y = 50 + 2·(16 − 8 + 1) = 68.
    velmaron::SpriteCorners(m, 32, 16, &centre, &position, xs, ys);
    EXPECT_FLOAT_EQ(xs[0], 100 + 2 * (1 - 16));
    EXPECT_FLOAT_EQ(ys[3], 50 + 2 * (1 - 8 + 16));
}

}  // namespace
