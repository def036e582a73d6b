/*
 * Passes hand-made drawing on to the current Frame, which holds the target and takes the draws; no
 * state is kept here. A texture is drawn as a quad mesh with a transparent material, and a mesh as
 * one draw for each sub-mesh.
 */
#include "engine/render/graphics.h"

#include "engine/host/host.h"
#include "engine/render/frame.h"

namespace engine::graphics {

void set_target(std::shared_ptr<Texture> texture) {
    Frame::get().set_target(std::move(texture));
}

std::shared_ptr<Texture> target() {
    return Frame::get().target().texture;
}

Size target_size() {
    return target() ? target()->size() : screen::size();
}

void clear(std::optional<Color> color, bool depth) {
    Frame::get().clear(color, depth);
}

void draw_mesh(const std::shared_ptr<Mesh>& mesh, const Mat4& matrix, const Material& material) {
    for (int submesh = 0; submesh < mesh->submesh_count(); ++submesh) {
        Frame::get().draw({material, {}, {matrix}, mesh, submesh});
    }
}

void draw_texture(Rect pixels, const std::shared_ptr<Texture>& texture, Color tint) {
    const auto material = Material::transparent();
    material->main_texture = texture;
    material->color = tint;
    material->depth_test = false;
    // The quad is centred and 1 x 1, so pixels from (10, 20) to (30, 60) need a scale of 20 x 40
    // and a move to (20, 40).
    const Mat4 placed = trs({pixels.centre(), 0}, {}, {pixels.size(), 1});
    draw_mesh(Mesh::quad(), orthographic(Rect::between({}, target_size())) * placed, *material);
}

}  // namespace engine::graphics
