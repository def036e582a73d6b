#pragma once

#include "engine/assets/painter.h"
#include "support/test_engine.h"

namespace pellora {

/// Red for the left eye and blue for the right, one over the other or side by side.
inline Bitmap red_and_blue(bool side_by_side = false) {
    Bitmap bitmap({256, 256}, Color::blue);
    Painter(bitmap).rect(side_by_side ? Rect{0, 0, 128, 256} : Rect{0, 128, 256, 128}, Color::red);
    return bitmap;
}

/// What each eye sees, a little below the crosshair.
inline std::pair<Color, Color> seen_by_eyes(const TestEngine& engine) {
    const Vec2 left = engine.centre() * Vec2(0.5f, 0.8f);
    return {engine.pixel(left), engine.pixel(left + Vec2(engine.centre().x, 0))};
}

}  // namespace pellora
