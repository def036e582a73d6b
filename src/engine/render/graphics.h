#pragma once

#include <memory>
#include <optional>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

/// Drawing by hand, from `pre_cull`, `draw_gui` or a routine at the end of the frame. Like the cameras' work it is
/// only recorded; a frame whose record equals the last one is not drawn again.
namespace engine::graphics {

/// Where the calls below and `gui::` draw; null is the screen. Each frame starts with the screen.
void set_target(std::shared_ptr<Texture> target);
std::shared_ptr<Texture> target();
Size target_size();

void clear(std::optional<Color> color, bool depth);
/// `matrix` leads from the mesh straight to clip space.
void draw_mesh(const std::shared_ptr<Mesh>& mesh, const Mat4& matrix, const Material& material);
/// Blended over `pixels` of the target.
void draw_texture(Rect pixels, const std::shared_ptr<Texture>& texture, Color tint = Color::white);

}  // namespace engine::graphics
