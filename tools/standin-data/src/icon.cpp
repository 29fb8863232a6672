// The game's icon: an iron lantern glowing over a road at dusk, drawn at any size.
#include "standin.h"

namespace standin {

Image DrawIcon(int size) {
    Image image(size, size);
    Canvas cv(image);
    // Everything is laid out on a 256-unit square and scaled to the size asked for.
    const float k = static_cast<float>(size) / 256.0f;
    auto s = [k](float v) { return v * k; };

    // A rounded tile of dusk sky over a dark field.
    const Rgba skyTop = RGB(38, 42, 92), skyLow = RGB(196, 104, 70), field = RGB(44, 50, 40);
    cv.FillCircle(s(40), s(40), s(32), skyTop);
    cv.FillCircle(s(216), s(40), s(32), skyTop);
    cv.FillCircle(s(40), s(216), s(32), field);
    cv.FillCircle(s(216), s(216), s(32), field);
    cv.Gradient(s(8), s(40), s(248), s(170), skyTop, skyLow);
    cv.FillRect(s(40), s(8), s(216), s(40), skyTop);
    cv.FillRect(s(8), s(170), s(248), s(216), field);
    cv.FillRect(s(40), s(216), s(216), s(248), field);

    // The road, narrowing to the horizon.
    cv.FillPolygon({s(96), s(248), s(160), s(248), s(134), s(170), s(122), s(170)}, RGB(150, 128, 96));
    cv.Line(s(128), s(236), s(128), s(176), s(3), RGB(230, 210, 150));

    // The lantern's glow.
    cv.FillCircle(s(128), s(112), s(84), RGB(255, 214, 110, 48));
    cv.FillCircle(s(128), s(112), s(60), RGB(255, 220, 120, 72));

    // The iron lantern: ring, cap, glass with its flame, base.
    const Rgba iron = RGB(34, 34, 40), ironLight = RGB(92, 92, 104);
    cv.Ring(s(128), s(36), s(14), s(6), iron);
    cv.FillPolygon({s(84), s(72), s(172), s(72), s(144), s(48), s(112), s(48)}, iron);
    cv.FillRect(s(92), s(72), s(164), s(82), ironLight);
    cv.FillRect(s(96), s(82), s(160), s(150), RGB(255, 200, 90));
    cv.FillEllipse(s(128), s(120), s(14), s(24), RGB(255, 246, 200));
    cv.FillEllipse(s(128), s(128), s(8), s(12), RGB(255, 150, 40));
    for (float x : {96.0f, 128.0f, 160.0f}) cv.Line(s(x), s(80), s(x), s(152), s(7), iron);
    cv.FillRect(s(88), s(148), s(168), s(160), ironLight);
    cv.FillPolygon({s(96), s(160), s(160), s(160), s(148), s(172), s(108), s(172)}, iron);
    return image;
}

}  // namespace standin
