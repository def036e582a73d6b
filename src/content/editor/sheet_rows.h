#pragma once

#include "content/kit/kit.h"

namespace pellora {

/// Makes `object` a slider of the property sheet. Its origin is its left end: a press is measured from there.
Slider& make_sheet_slider(SceneObject& object, Vec2 left_end = {}, Color color = theme::accent_bright);

}  // namespace pellora
