#pragma once

#include "engine/render/graphics.h"
#include "engine/ui/gui.h"

namespace pellora {

/// The place of a widget whose top left corner is (x, y) pixels from that of the screen.
inline engine::Rect from_top_left(float x, float y, float width, float height) {
    return {x, engine::graphics::target_size().y - y - height, width, height};
}

}  // namespace pellora
