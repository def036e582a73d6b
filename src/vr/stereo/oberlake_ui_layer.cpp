/*
 * Draws a grey line over the middle of the screen, sized directly in clip space.
 */
#include "vr/stereo/oberlake_ui_layer.h"

#include "engine/host/host.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "vr/stereo/oberlake_device_info.h"

namespace pellora {
namespace {

const Vec2 line_inches{0.00875f, 1.75f};

}  // namespace

OberlakeUILayer::OberlakeUILayer() : material_(Material::create("Oberlake/SolidColor")), quad_(Mesh::quad()) {
    material_->color = {0.5f, 0.5f, 0.5f};
}

void OberlakeUILayer::Draw() const {
    graphics::clear(std::nullopt, true);
    graphics::draw_mesh(quad_, ComputeMatrix(), *material_);
}

Mat4 OberlakeUILayer::ComputeMatrix() {
    // At 400 pixels per inch the line is 3.5 by 700 pixels; on a 1920 by 1080 screen that makes
    // 0.0036 by 1.3 in clip space.
    const Vec2 pixels = line_inches * OberlakeDeviceInfo::screen_density();
    // Clip space is two units across.
    const Vec2 size = 2.0f * pixels / Vec2(screen::size());
    return trs({}, {}, {size, 1});
}

}  // namespace pellora
